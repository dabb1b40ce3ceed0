/*
 * Reads a WAV file as a stream of sample frames. Opening walks the chunks until the samples are
 * found, keeping their format, start and length; no samples are read then. Afterwards reading and
 * seeking share one position, counted in frames from the start of the samples, which has to move
 * together with the file's own.
 */
#include "platform/sdl/WavStream.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace tenring {
namespace {

constexpr Uint16 kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

Uint16 le16(const Uint8* p) {
    return Uint16(p[0] | p[1] << 8);
}

Uint32 le32(const Uint8* p) {
    return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16 | Uint32(p[3]) << 24;
}

// The sample format of a "fmt " chunk, or 0 for one this reader does not play.
SDL_AudioFormat formatOf(const Uint8* fmt, Uint32 size) {
    Uint16 tag = le16(fmt);
    const Uint16 bits = le16(fmt + 14);
    if (tag == kExtensible && size >= 26) tag = le16(fmt + 24);  // the sub-format's first bytes
    if (tag == kPcm && bits == 8) return AUDIO_U8;
    if (tag == kPcm && bits == 16) return AUDIO_S16LSB;
    if (tag == kPcm && bits == 32) return AUDIO_S32LSB;
    if (tag == kFloat && bits == 32) return AUDIO_F32LSB;
    return 0;
}

}  // namespace

std::unique_ptr<WavStream> WavStream::open(SDL_RWops* rw) {
    if (!rw) return nullptr;
    std::unique_ptr<WavStream> wav(new WavStream);
    // The stream owns the file from here on, so every failed return below closes it through the
    // destructor.
    wav->rw_ = rw;
    Uint8 riff[12];
    if (SDL_RWread(rw, riff, 1, 12) != 12 || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        SDL_SetError("neither an Ogg Vorbis nor a WAV file");
        return nullptr;
    }
    const Sint64 fileSize = SDL_RWsize(rw);
    bool haveFormat = false;
    for (;;) {
        Uint8 head[8];
        if (SDL_RWread(rw, head, 1, 8) != 8) {
            SDL_SetError("a WAV file without %s", haveFormat ? "samples" : "a format");
            return nullptr;
        }
        const Uint32 size = le32(head + 4);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            Uint8 fmt[40] = {};
            // Longer format chunks are cut to the buffer; shorter ones leave its rest zero.
            const Uint32 keep = std::min<Uint32>(size, sizeof fmt);
            if (size < 16 || SDL_RWread(rw, fmt, 1, keep) != keep) {
                SDL_SetError("a WAV file with a damaged format");
                return nullptr;
            }
            wav->spec_.format = formatOf(fmt, size);
            wav->spec_.channels = Uint8(std::min<Uint16>(le16(fmt + 2), 255));
            wav->spec_.freq = int(le32(fmt + 4));
            if (wav->spec_.format == 0 || wav->spec_.channels == 0 || wav->spec_.freq <= 0) {
                SDL_SetError("a WAV file in a sample format that is not played");
                return nullptr;
            }
            haveFormat = true;
            // Chunks are padded to an even length: a size of 41 has 40 bytes read above, then
            // skips 1 left over and 1 of padding.
            SDL_RWseek(rw, Sint64(size - keep + (size & 1)), RW_SEEK_CUR);
        } else if (std::memcmp(head, "data", 4) == 0 && haveFormat) {
            wav->dataStart_ = SDL_RWtell(rw);
            // A header that claims more than the file holds (one still being written) plays what
            // is there.
            Sint64 bytes = Sint64(size);
            if (fileSize >= 0) bytes = std::min(bytes, fileSize - wav->dataStart_);
            // Counts whole frames only: 10 bytes of 16-bit stereo, at 4 a frame, give 2. The
            // format checks above keep the divisor from being zero, and samples ahead of the
            // format are skipped like an unknown chunk.
            wav->frames_ = uint64_t(std::max<Sint64>(bytes, 0)) / uint64_t(wav->bytesPerFrame());
            return wav;
        } else if (SDL_RWseek(rw, Sint64(size) + (size & 1), RW_SEEK_CUR) < 0) {
            SDL_SetError("a damaged WAV file");
            return nullptr;
        }
    }
}

WavStream::~WavStream() {
    if (rw_) SDL_RWclose(rw_);
}

int WavStream::read(void* out, int frames) {
    // The position must not pass the end, or this unsigned subtraction would wrap to a huge count;
    // seek() clamps for that reason.
    const uint64_t n = std::min<uint64_t>(uint64_t(std::max(frames, 0)), frames_ - at_);
    if (n == 0) return 0;
    // With a frame as the item size, the result is already in frames.
    const size_t got = SDL_RWread(rw_, out, size_t(bytesPerFrame()), size_t(n));
    at_ += got;
    return int(got);
}

bool WavStream::seek(uint64_t frame) {
    at_ = std::min(frame, frames_);
    return SDL_RWseek(rw_, dataStart_ + Sint64(at_) * bytesPerFrame(), RW_SEEK_SET) >= 0;
}

}  // namespace tenring
