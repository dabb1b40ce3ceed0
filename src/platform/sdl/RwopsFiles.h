#pragma once
#include <memory>
#include <string>

#include "engine/AssetFiles.h"

struct SDL_RWops;

namespace tenring {

// The game's data read through SDL_RWops: the system's files on a desktop, and the same paths
// from inside a phone's package or a browser's file system where SDL serves them.
class RwopsFiles : public AssetFiles {
  public:
    std::unique_ptr<AssetFile> open(const std::string& path, std::string& why) const override;

    // The file as SDL_RWops for SDL's own loaders (the caller closes it), or null with the
    // reason, as open() gives it.
    static SDL_RWops* openRwops(const std::string& path, std::string& why);
};

}  // namespace tenring
