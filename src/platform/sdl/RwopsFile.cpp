/*
 * Serves reads at a given offset from one SDL_RWops: each read seeks first, so reads may come in
 * any order, though they share a single file position.
 */
#include "platform/sdl/RwopsFile.h"

#include <SDL.h>

namespace tenring {

RwopsFile::RwopsFile(SDL_RWops* rw) : rw_(rw) {
    const Sint64 size = SDL_RWsize(rw_);
    // SDL gives a negative size when it cannot tell; that is kept as 0.
    size_ = size > 0 ? std::uint64_t(size) : 0;
}

RwopsFile::~RwopsFile() {
    SDL_RWclose(rw_);
}

bool RwopsFile::readAt(std::uint64_t offset, void* into, std::size_t bytes, std::string& why) {
    if (SDL_RWseek(rw_, Sint64(offset), RW_SEEK_SET) < 0) {
        why = SDL_GetError();
        return false;
    }
    auto* out = static_cast<char*>(into);
    for (std::size_t got = 0; got < bytes;) {
        const size_t n = SDL_RWread(rw_, out + got, 1, bytes - got);
        if (n == 0) {
            why = "it is shorter than it was";
            return false;
        }
        got += n;
    }
    return true;
}

}  // namespace tenring
