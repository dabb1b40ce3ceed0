#include "engine/SoundFileLength.h"

#if defined(__EMSCRIPTEN__)
#include <memory>

#include "engine/SoundHeaderLength.h"
#else
#include <sndfile.h>
#endif

#include <algorithm>

namespace tenring {

#if defined(__EMSCRIPTEN__)
// The page carries no codec library for lengths alone: the headers say it.
double soundFileLengthMs(const std::string& path, const AssetFiles& files) {
    std::string why;
    const std::unique_ptr<AssetFile> file = files.open(path, why);
    if (!file) return 0;
    std::string bytes(std::size_t(file->size()), '\0');
    if (!file->readAt(0, bytes.data(), bytes.size(), why)) return 0;
    return soundHeaderLengthMs(bytes);
}
#else
namespace {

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
    const sf_count_t base = whence == SEEK_CUR ? in.at : whence == SEEK_END ? length(r) : 0;
    if (base + offset < 0) return -1;
    in.at = base + offset;
    return in.at;
}

sf_count_t read(void* into, sf_count_t bytes, void* r) {
    auto& in = *static_cast<Reading*>(r);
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

}  // namespace

double soundFileLengthMs(const std::string& path, const AssetFiles& files) {
    std::string why;
    const std::unique_ptr<AssetFile> file = files.open(path, why);
    if (!file) return 0;
    Reading reading{*file};
    SF_VIRTUAL_IO io{length, seek, read, write, tell};
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &reading);
    if (!f) return 0;
    sf_close(f);
    if (info.samplerate <= 0 || info.frames <= 0) return 0;
    return double(info.frames) * 1000.0 / double(info.samplerate);
}
#endif

std::string soundFilePath(const std::string& folder, const std::string& name,
                          const AssetFiles& files) {
    const std::string ogg = folder + "/" + name + ".ogg";
    std::string why;
    return files.open(ogg, why) ? ogg : folder + "/" + name + ".wav";
}

}  // namespace tenring
