#include "platform/sdl/MappedWav.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tenring {
namespace {

namespace fs = std::filesystem;

struct WavShape {
    const char* name;
    uint16_t tag = 1;  // 1: PCM, 0xFFFE: extensible (with PCM inside), 3: float
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    bool chunkBeforeData = false;  // an odd-sized LIST chunk, padded, before the samples
    size_t cutBytes = 0;           // the file ends this many bytes before its data chunk says
    bool maps;
};

// Writes the file; returns the bytes of its samples as they lie in it.
std::vector<uint8_t> writeWav(const fs::path& path, const WavShape& w) {
    const uint32_t frames = 3000, block = uint32_t(w.channels) * w.bits / 8;
    std::vector<uint8_t> samples(frames * block);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 7);
    std::vector<uint8_t> f;
    auto put = [&f](const void* p, size_t n) {
        f.insert(f.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
    };
    auto u32 = [&](uint32_t v) { put(&v, 4); };
    auto u16 = [&](uint16_t v) { put(&v, 2); };
    put("RIFF", 4), u32(0), put("WAVE", 4);
    const bool ext = w.tag == 0xFFFE;
    put("fmt ", 4), u32(ext ? 40 : 16), u16(w.tag), u16(w.channels), u32(w.rate),
        u32(w.rate * block), u16(uint16_t(block)), u16(w.bits);
    if (ext) {
        u16(22), u16(w.bits), u32(0), u16(1);  // cbSize, valid bits, channel mask, PCM
        put("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    if (w.chunkBeforeData) put("LIST", 4), u32(3), put("abc\0", 4);
    put("data", 4), u32(uint32_t(samples.size()));
    put(samples.data(), samples.size());
    f.resize(f.size() - w.cutBytes);
    const uint32_t riff = uint32_t(f.size() - 8);
    std::memcpy(f.data() + 4, &riff, 4);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), f.size());
    return samples;
}

TEST(MappedWav, MapsOnlySixteenBitPcmInTheDevicesRateAndChannelsAndFindsItsSamples) {
    const fs::path dir =
        fs::temp_directory_path() / ("tenring-mappedwav-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const WavShape shapes[] = {
        {.name = "plain", .maps = true},
        {.name = "extensible", .tag = 0xFFFE, .maps = true},
        {.name = "list chunk first", .chunkBeforeData = true, .maps = true},
        {.name = "cut short mid-frame", .cutBytes = 1001, .maps = true},
        {.name = "mono", .channels = 1, .maps = false},
        {.name = "other rate", .rate = 22050, .maps = false},
        {.name = "8-bit", .bits = 8, .maps = false},
        {.name = "float", .tag = 3, .bits = 32, .maps = false},
    };
    for (const WavShape& w : shapes) {
        SCOPED_TRACE(w.name);
        const fs::path file = dir / "s.wav";
        std::vector<uint8_t> samples = writeWav(file, w);
        auto m = MappedWav::open(file.string(), 44100, 2);
        ASSERT_EQ(m != nullptr, w.maps);
        if (!m) continue;
        // Whole frames only, and no further than the file goes.
        samples.resize(samples.size() - w.cutBytes);
        samples.resize(samples.size() - samples.size() % 4);
        ASSERT_EQ(m->bytes(), samples.size());
        EXPECT_EQ(std::memcmp(m->samples(), samples.data(), samples.size()), 0);
    }
    std::ofstream(dir / "text.wav") << "not a sound at all";
    EXPECT_EQ(MappedWav::open((dir / "text.wav").string(), 44100, 2), nullptr);
    EXPECT_EQ(MappedWav::open((dir / "absent.wav").string(), 44100, 2), nullptr);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tenring
