#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace tenring {

// One file of the game's shipped data, open for reading for as long as it is kept: what it reads
// is what was opened, even when the file is replaced on disk meanwhile.
class AssetFile {
  public:
    virtual ~AssetFile() = default;
    virtual std::uint64_t size() const = 0;
    // Reads exactly `bytes` bytes from `offset` into `into`; false with the reason (the system's,
    // or "it is shorter than it was") when it cannot.
    virtual bool readAt(std::uint64_t offset, void* into, std::size_t bytes, std::string& why) = 0;
};

}  // namespace tenring
