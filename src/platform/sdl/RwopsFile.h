#pragma once
#include "engine/AssetFile.h"

struct SDL_RWops;

namespace tenring {

// An AssetFile over SDL_RWops, which it owns and closes.
class RwopsFile : public AssetFile {
  public:
    explicit RwopsFile(SDL_RWops* rw);
    ~RwopsFile() override;
    RwopsFile(const RwopsFile&) = delete;
    RwopsFile& operator=(const RwopsFile&) = delete;

    std::uint64_t size() const override { return size_; }
    bool readAt(std::uint64_t offset, void* into, std::size_t bytes, std::string& why) override;

  private:
    SDL_RWops* rw_;
    std::uint64_t size_ = 0;
};

}  // namespace tenring
