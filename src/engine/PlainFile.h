#pragma once
#include "engine/AssetFile.h"

namespace tenring {

// An AssetFile over an open file descriptor of the system's, which it owns and closes.
class PlainFile : public AssetFile {
  public:
    PlainFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~PlainFile() override;
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    std::uint64_t size() const override { return size_; }
    bool readAt(std::uint64_t offset, void* into, std::size_t bytes, std::string& why) override;

  private:
    int fd_;
    std::uint64_t size_;
};

}  // namespace tenring
