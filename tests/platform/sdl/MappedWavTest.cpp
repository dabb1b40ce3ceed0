/*
 * Writes small WAV files of several layouts and checks which of them MappedWav opens for a 44100
 * Hz stereo device, and that the bytes it exposes are exactly the file's samples. Whatever it
 * cannot use gives a null pointer.
 */
#include "platform/sdl/MappedWav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../../support/ScratchFolder.h"
#include "../../tools/WavTestUtil.h"

namespace tenring {
namespace {

struct WavShape {
    const char* name;
    test::WavLayout layout;
    bool maps;
};

TEST(MappedWav, MapsOnlySixteenBitPcmInTheDevicesRateAndChannelsAndFindsItsSamples) {
    const test::ScratchFolder dir("tenring-mappedwav");
    const WavShape shapes[] = {
        {"plain", {.channels = 2}, true},
        {"extensible", {.tag = 0xFFFE, .channels = 2}, true},
        {"list chunk first", {.channels = 2, .chunkBeforeData = true}, true},
        {"cut short mid-frame", {.channels = 2, .cutBytes = 1001}, true},
        {"mono", {.channels = 1}, false},
        {"other rate", {.channels = 2, .rate = 22050}, false},
        {"8-bit", {.channels = 2, .bits = 8}, false},
        {"float", {.tag = 3, .channels = 2, .bits = 32}, false},
    };
    for (const WavShape& w : shapes) {
        SCOPED_TRACE(w.name);
        const std::string file = (dir / "s.wav").string();
        // Bytes in one frame: 2 channels of 16 bits make 4.
        const uint32_t block = uint32_t(w.layout.channels) * w.layout.bits / 8;
        std::vector<uint8_t> samples(3000 * block);
        // The pattern repeats only every 256 bytes, so samples found at a slightly wrong offset
        // would not match.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = uint8_t(i * 7);
        test::writeWav(file, w.layout, samples);
        auto m = MappedWav::open(file, 44100, 2);
        ASSERT_EQ(m != nullptr, w.maps);
        // Refused shapes stop here, so what follows sees 16-bit stereo only, whose frame is 4
        // bytes.
        if (!m) continue;
        // Whole frames only, and no further than the file goes.
        samples.resize(samples.size() - w.layout.cutBytes);
        // For the cut file: 12000 - 1001 = 10999 bytes, 3 of them a broken frame, which leaves
        // 10996.
        samples.resize(samples.size() - samples.size() % 4);
        ASSERT_EQ(m->bytes(), samples.size());
        EXPECT_EQ(std::memcmp(m->samples(), samples.data(), samples.size()), 0);
    }
    std::ofstream(dir / "text.wav") << "not a sound at all";
    EXPECT_EQ(MappedWav::open((dir / "text.wav").string(), 44100, 2), nullptr);
    EXPECT_EQ(MappedWav::open((dir / "absent.wav").string(), 44100, 2), nullptr);
}

}  // namespace
}  // namespace tenring
