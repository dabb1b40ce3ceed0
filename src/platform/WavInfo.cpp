/*
 * Works out how long a WAV file plays by walking its chunks from the start. The format chunk
 * supplies the sample rate and frame size, the data chunk the number of bytes, and the walk ends
 * there. Running out of chunks, or meeting the data before a usable format, gives 0.
 */
#include "platform/WavInfo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace tenring {

namespace {

std::uint32_t le32(const unsigned char* p) {
    // Each byte is widened before its shift: as a plain int, a top byte of 128 or more shifted by
    // 24 would not fit.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t le16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

}  // namespace

double wavLengthMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return 0;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return 0;

    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint32_t sampleRate = 0;
    // Chunks come in any order; the length needs the format chunk and the data chunk's size.
    for (;;) {
        std::array<unsigned char, 8> head{};
        if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return 0;
        const std::uint32_t size = le32(head.data() + 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            if (size < 16) return 0;
            std::array<unsigned char, 16> fmt{};
            if (!in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return 0;
            sampleRate = le32(fmt.data() + 4);
            byteRate = le32(fmt.data() + 8);
            blockAlign = le16(fmt.data() + 12);
            // Skips what is left of the format chunk, plus the pad byte after an odd size: a size
            // of 18 leaves 2 bytes to pass, 16 none.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (byteRate == 0 || blockAlign == 0 || sampleRate == 0) return 0;
            // A data chunk cut short by a damaged file counts only what is really there.
            const auto start = in.tellg();
            in.seekg(0, std::ios::end);
            const auto present = static_cast<std::uint64_t>(in.tellg() - start);
            const std::uint64_t bytes = std::min<std::uint64_t>(size, present);
            // Whole frames only: 176402 bytes at 4 a frame give 44100 frames, which at 44100 Hz
            // last 1000 ms.
            const std::uint64_t frames = bytes / blockAlign;
            return double(frames) * 1000.0 / double(sampleRate);
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
        if (!in) return 0;
    }
}

}  // namespace tenring
