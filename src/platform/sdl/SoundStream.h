#pragma once
#include <SDL_audio.h>

#include <cstdint>
#include <memory>

struct SDL_RWops;

namespace tenring {

// A sound file read through SDL_RWops as it plays: its header when it opens, its samples as they
// are asked for, in the file's own rate, channels and sample format.
class SoundStream {
  public:
    // An Ogg Vorbis or WAV stream, told by the file's first bytes. Takes `rw` (closed with the
    // stream, or at once on failure): null then, and SDL_GetError says why.
    static std::unique_ptr<SoundStream> open(SDL_RWops* rw);
    // Whether the file at `rw` is Ogg (by its first bytes; where it reads stays put).
    static bool isOgg(SDL_RWops* rw);
    virtual ~SoundStream() = default;

    // How read() gives the samples: interleaved, in this format, channels and rate.
    const SDL_AudioSpec& spec() const { return spec_; }
    int bytesPerFrame() const { return int(SDL_AUDIO_BITSIZE(spec_.format) / 8) * spec_.channels; }
    // The whole stream's length, in sample frames.
    uint64_t frames() const { return frames_; }
    // Fills `out` with up to `frames` frames; how many it gave, 0 at the end.
    virtual int read(void* out, int frames) = 0;
    // The next read starts at this frame (at or past the end: the next read gives nothing).
    virtual bool seek(uint64_t frame) = 0;

  protected:
    SDL_AudioSpec spec_{};
    uint64_t frames_ = 0;
};

}  // namespace tenring
