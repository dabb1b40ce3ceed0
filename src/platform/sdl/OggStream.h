#pragma once
#include <memory>

#include "platform/sdl/SoundStream.h"

struct stb_vorbis;

namespace tenring {

// An Ogg Vorbis file decoded as it is read, to 16-bit samples in the machine's byte order.
class OggStream : public SoundStream {
  public:
    // Takes `rw`, as SoundStream::open does.
    static std::unique_ptr<OggStream> open(SDL_RWops* rw);
    ~OggStream() override;
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    int read(void* out, int frames) override;
    bool seek(uint64_t frame) override;

  private:
    OggStream() = default;
    stb_vorbis* vorbis_ = nullptr;
    bool atEnd_ = false;  // sought to the end
};

}  // namespace tenring
