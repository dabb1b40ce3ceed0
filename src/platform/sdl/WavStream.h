#pragma once
#include <memory>

#include "platform/sdl/SoundStream.h"

namespace tenring {

// A WAV file's samples read as they play: PCM of 8, 16 or 32 bits, or 32-bit floats.
class WavStream : public SoundStream {
  public:
    // Takes `rw`, as SoundStream::open does.
    static std::unique_ptr<WavStream> open(SDL_RWops* rw);
    ~WavStream() override;
    WavStream(const WavStream&) = delete;
    WavStream& operator=(const WavStream&) = delete;

    int read(void* out, int frames) override;
    bool seek(uint64_t frame) override;

  private:
    WavStream() = default;
    SDL_RWops* rw_ = nullptr;
    Sint64 dataStart_ = 0;
    uint64_t at_ = 0;  // the next frame read
};

}  // namespace tenring
