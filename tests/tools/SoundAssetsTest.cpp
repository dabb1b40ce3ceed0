#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WavTestUtil.h"
#include "engine/SoundFileLength.h"

namespace tenring {
namespace {

struct Expected {
    const char* name;
    double minMs, maxMs;
};

// Every sound the game plays, with the length it must have to do its job.
constexpr Expected kSounds[] = {
    {"menumusic1", 60000, 600000},
    {"zvukovi1", 20000, 600000},
    {"Click1", 30, 5000},
    {"Lock1", 30, 5000},
    {"Unlock1", 30, 5000},
    {"C2fire", 30, 5000},
    {"Cfire", 30, 5000},
    {"Gfire", 30, 5000},
    {"ass1", 30, 5000},
    {"ass2", 30, 5000},
    {"ass3", 30, 5000},
    {"ap1", 30, 5000},
    {"ap2", 30, 5000},
    {"ap3", 30, 5000},
    {"am1", 30, 5000},
    {"am2", 30, 5000},
    {"am3", 30, 5000},
    {"Bott1", 30, 5000},
    {"Can1", 30, 5000},
};

std::string soundPath(const std::string& name) {
    return std::string(TENRING_SOUND_DIR) + "/" + name + ".wav";
}

TEST(SoundAssets, EverySoundIsBuiltWithAUsableLengthAndLevel) {
    for (const auto& s : kSounds) {
        SCOPED_TRACE(s.name);
        const double ms = soundFileLengthMs(soundPath(s.name));
        EXPECT_GE(ms, s.minMs);
        EXPECT_LE(ms, s.maxMs);
        const auto pcm = test::readPcm16(soundPath(s.name));
        ASSERT_FALSE(pcm.samples.empty());
        const int peak = test::peakOf(pcm);
        EXPECT_GT(peak, 3000) << "too quiet to hear";
        EXPECT_LT(peak, 32767) << "clipped";
    }
}

// A looping sound must not dip into silence where its end meets its start.
TEST(SoundAssets, LoopsStayAliveAcrossTheSeam) {
    for (const char* name : {"menumusic1", "zvukovi1"}) {
        SCOPED_TRACE(name);
        const auto pcm = test::readPcm16(soundPath(name));
        ASSERT_GT(pcm.samples.size(), 44100u);
        const std::size_t window = 2205 * std::size_t(pcm.channels);  // 50 ms
        auto rms = [&](std::size_t from) {
            double sum = 0;
            for (std::size_t i = from; i < from + window; ++i)
                sum += double(pcm.samples[i]) * pcm.samples[i];
            return std::sqrt(sum / double(window));
        };
        EXPECT_GT(rms(0), 300.0);
        EXPECT_GT(rms(pcm.samples.size() - window), 300.0);
    }
}

}  // namespace
}  // namespace tenring
