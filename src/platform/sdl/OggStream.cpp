// The decoder reads a C stream, made here over SDL_RWops: fopencookie is declared only with
// _GNU_SOURCE (which g++ defines and the browser's compiler does not).
#ifndef _GNU_SOURCE
#define _GNU_SOURCE
#endif
#include "platform/sdl/OggStream.h"

#include <SDL.h>

#include <cstdio>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace tenring {
namespace {

// The decoder pulls its bytes from a C stream; this one reads the SDL_RWops, so a file in a
// package or in the browser's file system reads as one on disk does.
ssize_t readRw(void* rw, char* buf, size_t size) {
    return ssize_t(SDL_RWread(static_cast<SDL_RWops*>(rw), buf, 1, size));
}

int seekRw(void* rw, off64_t* offset, int whence) {
    const int from = whence == SEEK_SET   ? RW_SEEK_SET
                     : whence == SEEK_CUR ? RW_SEEK_CUR
                                          : RW_SEEK_END;
    const Sint64 at = SDL_RWseek(static_cast<SDL_RWops*>(rw), Sint64(*offset), from);
    if (at < 0) return -1;
    *offset = off64_t(at);
    return 0;
}

int closeRw(void* rw) {
    return SDL_RWclose(static_cast<SDL_RWops*>(rw));
}

}  // namespace

std::unique_ptr<OggStream> OggStream::open(SDL_RWops* rw) {
    if (!rw) return nullptr;
    FILE* file = fopencookie(rw, "rb", cookie_io_functions_t{readRw, nullptr, seekRw, closeRw});
    if (!file) {
        SDL_RWclose(rw);
        SDL_SetError("the file could not be read as a stream");
        return nullptr;
    }
    int error = 0;
    // The decoder owns the file from here: it closes it on failure too.
    stb_vorbis* vorbis = stb_vorbis_open_file(file, 1, &error, nullptr);
    if (!vorbis) {
        SDL_SetError("a damaged Ogg Vorbis file (decoder error %d)", error);
        return nullptr;
    }
    std::unique_ptr<OggStream> stream(new OggStream);
    stream->vorbis_ = vorbis;
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    stream->spec_.format = AUDIO_S16SYS;
    stream->spec_.channels = Uint8(info.channels);
    stream->spec_.freq = int(info.sample_rate);
    stream->frames_ = stb_vorbis_stream_length_in_samples(vorbis);
    stb_vorbis_seek_start(vorbis);
    return stream;
}

OggStream::~OggStream() {
    stb_vorbis_close(vorbis_);
}

int OggStream::read(void* out, int frames) {
    if (atEnd_) return 0;
    const int channels = spec_.channels;
    return stb_vorbis_get_samples_short_interleaved(vorbis_, channels, static_cast<short*>(out),
                                                    frames * channels);
}

bool OggStream::seek(uint64_t frame) {
    atEnd_ = frame >= frames_;
    if (atEnd_) return true;
    return stb_vorbis_seek(vorbis_, unsigned(frame)) != 0;
}

}  // namespace tenring
