#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <sndfile.h>

namespace tenring::test {

// The interleaved 16-bit samples of a sound file (WAV, Ogg Vorbis) as libsndfile decodes them,
// and its channel count; empty when unreadable.
struct Pcm16 {
    int channels = 0;
    std::vector<std::int16_t> samples;
};

inline Pcm16 readPcm16(const std::string& path) {
    Pcm16 out;
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return out;
    out.channels = info.channels;
    out.samples.resize(std::size_t(info.frames) * std::size_t(info.channels));
    const sf_count_t got = sf_readf_short(f, out.samples.data(), info.frames);
    out.samples.resize(std::size_t(std::max<sf_count_t>(got, 0)) * std::size_t(info.channels));
    sf_close(f);
    return out;
}

// How a WAV file is laid out around its samples.
struct WavLayout {
    std::uint16_t tag = 1;  // 1: PCM, 0xFFFE: extensible (with PCM inside), 3: float
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    bool chunkBeforeData = false;  // an odd-sized LIST chunk, padded, before the samples
    std::size_t cutBytes = 0;      // the file ends this many bytes before its data chunk says
};

// Writes the samples (bytes as they lie in the file) in a WAV file of that layout.
inline void writeWav(const std::string& path, const WavLayout& w,
                     const std::vector<std::uint8_t>& samples) {
    const std::uint32_t block = std::uint32_t(w.channels) * w.bits / 8;
    std::vector<std::uint8_t> f;
    auto put = [&f](const void* p, std::size_t n) {
        f.insert(f.end(), static_cast<const std::uint8_t*>(p),
                 static_cast<const std::uint8_t*>(p) + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4), u32(0), put("WAVE", 4);
    const bool ext = w.tag == 0xFFFE;
    put("fmt ", 4), u32(ext ? 40 : 16), u16(w.tag), u16(w.channels), u32(w.rate),
        u32(w.rate * block), u16(std::uint16_t(block)), u16(w.bits);
    if (ext) {
        u16(22), u16(w.bits), u32(0), u16(1);  // cbSize, valid bits, channel mask, PCM
        put("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    if (w.chunkBeforeData) put("LIST", 4), u32(3), put("abc\0", 4);
    put("data", 4), u32(std::uint32_t(samples.size()));
    put(samples.data(), samples.size());
    f.resize(f.size() - w.cutBytes);
    const std::uint32_t riff = std::uint32_t(f.size() - 8);
    std::memcpy(f.data() + 4, &riff, 4);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
}

// Largest absolute sample value.
inline int peakOf(const Pcm16& pcm) {
    int peak = 0;
    for (auto s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

}  // namespace tenring::test
