#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace tenring {

// The samples of a WAV file mapped into memory as they lie in the file, for a long sound whose
// samples are already in the audio device's format (16-bit little-endian PCM at the device's
// rate and channel count): the mixer plays them from the mapping, so they come into memory as
// they play and the system may take them back, instead of the whole file copied onto the heap.
class MappedWav {
  public:
    // The file's samples, or null when it is not such a file (another format, a broken header,
    // no samples) or files cannot be mapped here; the caller then loads the sound as usual.
    static std::unique_ptr<MappedWav> open(const std::string& path, int frequency, int channels);
    ~MappedWav();
    MappedWav(const MappedWav&) = delete;
    MappedWav& operator=(const MappedWav&) = delete;

    const uint8_t* samples() const { return samples_; }
    size_t bytes() const { return bytes_; }

  private:
    MappedWav() = default;
    void* map_ = nullptr;
    size_t mapBytes_ = 0;
    const uint8_t* samples_ = nullptr;
    size_t bytes_ = 0;
};

}  // namespace tenring
