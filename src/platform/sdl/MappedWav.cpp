#include "platform/sdl/MappedWav.h"

#if __has_include(<sys/mman.h>)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TENRING_CAN_MAP_FILES 1
#endif

#include <algorithm>
#include <cstring>

namespace tenring {
namespace {

uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

struct Samples {
    size_t offset = 0, bytes = 0;
};

// Where the samples lie when the file is RIFF/WAVE, 16-bit PCM (plain or extensible) at the
// given rate and channel count; bytes 0 otherwise.
Samples findSamples(const uint8_t* file, size_t size, int frequency, int channels) {
    Samples out;
    if (size < 12 || std::memcmp(file, "RIFF", 4) != 0 || std::memcmp(file + 8, "WAVE", 4) != 0)
        return out;
    bool formatFits = false;
    for (size_t at = 12; at + 8 <= size;) {
        const uint8_t* chunk = file + at;
        const size_t length = le32(chunk + 4);
        const size_t body = at + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || body + 16 > size) return out;
            const uint8_t* f = file + body;
            uint16_t tag = le16(f);
            if (tag == 0xFFFE && length >= 26 && body + 26 <= size) tag = le16(f + 24);
            formatFits = tag == 1 && le16(f + 2) == channels && int(le32(f + 4)) == frequency &&
                         le16(f + 14) == 16 && le16(f + 12) == 2 * channels;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!formatFits) return out;
            const size_t frame = size_t(2 * channels);
            const size_t available = std::min(length, size - body);
            out.offset = body;
            out.bytes = available - available % frame;
            return out;
        }
        at = body + length + (length & 1);  // chunks are padded to an even size
    }
    return out;
}

}  // namespace

std::unique_ptr<MappedWav> MappedWav::open(const std::string& path, int frequency, int channels) {
#if TENRING_CAN_MAP_FILES
    if (frequency <= 0 || channels <= 0) return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* map = MAP_FAILED;
    if (fstat(fd, &st) == 0 && st.st_size > 0)
        map = mmap(nullptr, size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping keeps the file; a private copy-on-write one, read only in use
    if (map == MAP_FAILED) return nullptr;
    std::unique_ptr<MappedWav> out(new MappedWav);
    out->map_ = map;
    out->mapBytes_ = size_t(st.st_size);
    const Samples s =
        findSamples(static_cast<const uint8_t*>(map), out->mapBytes_, frequency, channels);
    if (s.bytes == 0) return nullptr;
    out->samples_ = static_cast<const uint8_t*>(map) + s.offset;
    out->bytes_ = s.bytes;
    // Read ahead as it plays, so the audio thread never waits for the disk.
    madvise(map, out->mapBytes_, MADV_SEQUENTIAL);
    madvise(map, out->mapBytes_, MADV_WILLNEED);
    return out;
#else
    (void)path, (void)frequency, (void)channels;
    return nullptr;
#endif
}

MappedWav::~MappedWav() {
#if TENRING_CAN_MAP_FILES
    if (map_) munmap(map_, mapBytes_);
#endif
}

}  // namespace tenring
