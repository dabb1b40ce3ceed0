/*
 * Finds how long a sound plays, trying its headers first. Outside Emscripten, a file whose headers
 * give no length goes to libsndfile, which is loaded on demand and reads the open AssetFile
 * through callbacks that share one Reading as their cursor. Failures come back as 0, so a caller
 * checks one value for an unknown length.
 */
#include "engine/SoundFileLength.h"

#include <memory>

#include "engine/SoundHeaderLength.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <sndfile.h>

#include <algorithm>
#endif

namespace tenring {

#if !defined(__EMSCRIPTEN__)
namespace {

// libsndfile, opened the first time a sound's headers do not tell its length (a format the game
// does not ship): loaded at start it cost every start its libraries, for a length it never needs.
struct Codec {
    decltype(&sf_open_virtual) open = nullptr;
    decltype(&sf_close) close = nullptr;
};

// The static is filled on the first call and kept, so a failed load leaves null pointers and is
// not tried again. The library handle is never closed, because the pointers lead into it.
const Codec& codec() {
    static const Codec c = [] {
        Codec out;
        if (void* lib = dlopen(TENRING_SNDFILE_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {
            out.open = reinterpret_cast<decltype(&sf_open_virtual)>(dlsym(lib, "sf_open_virtual"));
            out.close = reinterpret_cast<decltype(&sf_close)>(dlsym(lib, "sf_close"));
        }
        return out;
    }();
    return c;
}

// libsndfile's view of an AssetFile: a position over readAt.
struct Reading {
    AssetFile& file;
    sf_count_t at = 0;
};

sf_count_t length(void* r) {
    return sf_count_t(static_cast<Reading*>(r)->file.size());
}

sf_count_t seek(sf_count_t offset, int whence, void* r) {
    auto& in = *static_cast<Reading*>(r);
    // SEEK_SET falls through to base 0. In a 1000-byte file, offset -128 from SEEK_END lands on
    // 872.
    const sf_count_t base = whence == SEEK_CUR ? in.at : whence == SEEK_END ? length(r) : 0;
    if (base + offset < 0) return -1;
    in.at = base + offset;
    return in.at;
}

sf_count_t read(void* into, sf_count_t bytes, void* r) {
    auto& in = *static_cast<Reading*>(r);
    // A cursor at or past the end leaves nothing to read. At 990 of 1000 bytes, a request for 64
    // is cut to 10.
    const sf_count_t n = std::clamp<sf_count_t>(length(r) - in.at, 0, bytes);
    std::string why;
    if (n == 0 || !in.file.readAt(std::uint64_t(in.at), into, std::size_t(n), why)) return 0;
    in.at += n;
    return n;
}

sf_count_t write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t tell(void* r) {
    return static_cast<Reading*>(r)->at;
}

double codecLengthMs(AssetFile& file) {
    const Codec& c = codec();
    if (!c.open || !c.close) return 0;
    Reading reading{file};
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
    // libsndfile wants the format field zero when it opens a file for reading.
    SF_INFO info{};
    SNDFILE* f = c.open(&io, SFM_READ, &info, &reading);
    if (!f) return 0;
    // Opening has already filled info, so the handle can go before the sum: 66150 frames at 44100
    // Hz give 1500 ms.
    c.close(f);
    if (info.samplerate <= 0 || info.frames <= 0) return 0;
    return double(info.frames) * 1000.0 / double(info.samplerate);
}

}  // namespace
#endif

double soundFileLengthMs(const std::string& path, const AssetFiles& files) {
    std::string why;
    const std::unique_ptr<AssetFile> file = files.open(path, why);
    if (!file) return 0;
    const double ms = soundHeaderLengthMs(*file);
#if !defined(__EMSCRIPTEN__)
    if (ms <= 0) return codecLengthMs(*file);
#endif
    return ms;
}

std::string soundFilePath(const std::string& folder, const std::string& name,
                          const AssetFiles& files) {
    const std::string ogg = folder + "/" + name + ".ogg";
    std::string why;
    // The WAV path is returned unchecked; if that file is missing too, soundFileLengthMs() gives 0
    // for it.
    return files.open(ogg, why) ? ogg : folder + "/" + name + ".wav";
}

}  // namespace tenring
