#pragma once
#include <memory>
#include <string>

#include "engine/AssetFile.h"

namespace tenring {

// Opens the files of the game's data: plain files of the system's folders here, or a platform's
// own (the window build reads through SDL, so the same paths serve a phone's package and a
// browser's file system).
class AssetFiles {
  public:
    // The reason given for anything but a plain file (a folder, a FIFO, a device).
    static constexpr const char* kNotARegularFile = "not a regular file";

    virtual ~AssetFiles() = default;
    // The file, or null with the reason: kNotARegularFile, or the system's ("No such file or
    // directory"). Never waits: a FIFO is refused, not opened.
    virtual std::unique_ptr<AssetFile> open(const std::string& path, std::string& why) const = 0;

    // The system's plain files, read with the C library.
    static const AssetFiles& plain();
};

}  // namespace tenring
