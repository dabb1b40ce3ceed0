#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "WavTestUtil.h"
#include "engine/SoundFileLength.h"
#include "platform/sdl/RwopsFiles.h"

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

// The shipped file: Ogg Vorbis, as the build makes every sound.
std::string soundPath(const std::string& name) {
    return std::string(TENRING_SOUND_DIR) + "/" + name + ".ogg";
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

// A loop decoded from its compressed file is exactly as long as its recipe says, read alike by
// every reader, and its last samples run on into its first as the sound runs on anywhere else:
// the jump across the seam is no larger than the largest the sound makes by itself within 10 ms
// of it, and its level does not dip there, on every channel: a repeat neither clicks nor pauses.
TEST(SoundAssets, LoopsDecodeToTheirRecipesLengthAndJoinWithoutAClick) {
    struct Loop {
        const char* name;
        double seconds;  // the recipe's length=
    };
    for (const Loop loop : {Loop{"menumusic1", 64}, Loop{"zvukovi1", 24}}) {
        SCOPED_TRACE(loop.name);
        const auto pcm = test::readPcm16(soundPath(loop.name));
        ASSERT_EQ(pcm.channels, 2);
        const std::size_t frames = pcm.samples.size() / 2;
        EXPECT_EQ(frames, std::size_t(loop.seconds * 44100));
        EXPECT_EQ(soundFileLengthMs(soundPath(loop.name)), loop.seconds * 1000);
        EXPECT_EQ(soundFileLengthMs(soundPath(loop.name), RwopsFiles()), loop.seconds * 1000);
        ASSERT_GT(frames, 882u);
        for (std::size_t c = 0; c < 2; ++c) {
            SCOPED_TRACE(c);
            // Sample i of the sound played round and round (i may pass either end).
            auto at = [&](long i) {
                const long n = long(frames);
                return int(pcm.samples[std::size_t((i % n + n) % n) * 2 + c]);
            };
            int largest = 0;
            for (long i = -441; i < 441; ++i)
                if (i != -1) largest = std::max(largest, std::abs(at(i + 1) - at(i)));
            EXPECT_LE(std::abs(at(0) - at(-1)), largest)
                << "last sample " << at(-1) << ", first " << at(0);
            // No dip either: the last and the first 5 ms keep at least a quarter of the level
            // of the 200 ms around the seam.
            auto rms = [&](long from, long to) {
                double sum = 0;
                for (long i = from; i < to; ++i) sum += double(at(i)) * at(i);
                return std::sqrt(sum / double(to - from));
            };
            const double around = rms(-4410, 4410);
            EXPECT_GT(rms(-220, 0), around / 4);
            EXPECT_GT(rms(0, 220), around / 4);
        }
    }
}

}  // namespace
}  // namespace tenring
