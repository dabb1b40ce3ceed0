#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace tenring::test {

// The interleaved 16-bit samples of a PCM WAV file and its channel count; empty when unreadable.
struct Pcm16 {
    int channels = 0;
    std::vector<std::int16_t> samples;
};

inline Pcm16 readPcm16(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<char> bytes(in ? std::size_t(in.tellg()) : 0);
    in.seekg(0);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    Pcm16 out;
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return out;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && at + 12 <= bytes.size()) {
            std::uint16_t ch = 0;
            std::memcpy(&ch, bytes.data() + at + 10, 2);
            out.channels = ch;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            const std::size_t n = std::min<std::size_t>(size, bytes.size() - at - 8) / 2;
            out.samples.resize(n);
            std::memcpy(out.samples.data(), bytes.data() + at + 8, n * 2);
            return out;
        }
        at += 8 + size + (size & 1);
    }
    return out;
}

// Largest absolute sample value.
inline int peakOf(const Pcm16& pcm) {
    int peak = 0;
    for (auto s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

}  // namespace tenring::test
