/*
 * Looks at a file's first four bytes to choose its reader, then hands the file over to it.
 */
#include "platform/sdl/SoundStream.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/OggStream.h"
#include "platform/sdl/WavStream.h"

namespace tenring {

bool SoundStream::isOgg(SDL_RWops* rw) {
    char magic[4] = {};
    const Sint64 at = SDL_RWtell(rw);
    const bool ogg = SDL_RWread(rw, magic, 1, 4) == 4 && std::memcmp(magic, "OggS", 4) == 0;
    // WavStream::open reads its header from here, so the four bytes are given back.
    SDL_RWseek(rw, at, RW_SEEK_SET);
    return ogg;
}

std::unique_ptr<SoundStream> SoundStream::open(SDL_RWops* rw) {
    if (!rw) return nullptr;
    if (isOgg(rw)) return OggStream::open(rw);
    return WavStream::open(rw);
}

}  // namespace tenring
