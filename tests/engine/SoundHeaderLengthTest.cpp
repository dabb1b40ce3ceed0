#include "engine/SoundHeaderLength.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/SoundFileLength.h"

namespace tenring {
namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string le(std::uint64_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xff);
    return s;
}

// A PCM WAV of 16-bit stereo at 44100 Hz whose data chunk claims `claimed` bytes and holds `held`.
std::string wav(std::uint32_t claimed, std::uint32_t held, bool listChunkFirst = false) {
    std::string fmt = "fmt " + le(16, 4) + le(1, 2) + le(2, 2) + le(44100, 4) + le(44100 * 4, 4) +
                      le(4, 2) + le(16, 2);
    std::string list = listChunkFirst ? "LIST" + le(3, 4) + "abc" + std::string(1, '\0') : "";
    std::string body = "WAVE" + list + fmt + "data" + le(claimed, 4) + std::string(held, '\0');
    return "RIFF" + le(body.size(), 4) + body;
}

// Every sound the game ships reads the same length from its headers as through libsndfile, which
// the desktop game uses.
TEST(SoundHeaderLength, AgreesWithTheCodecLibraryOnEveryShippedSound) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TENRING_SOUND_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        const double expected = soundFileLengthMs(entry.path().string());
        ASSERT_GT(expected, 0);
        EXPECT_NEAR(soundHeaderLengthMs(bytesOf(entry.path())), expected, 0.05);
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

TEST(SoundHeaderLength, ReadsWhatTheHeadersHoldAndNothingElse) {
    struct Case {
        const char* what;
        std::string bytes;
        double ms;
    };
    const Case cases[] = {
        {"one second", wav(176400, 176400), 1000},
        {"a chunk before the format (odd length, padded)", wav(17640, 17640, true), 100},
        {"data cut short by the end of the file", wav(176400, 88200), 500},
        {"no data chunk", wav(0, 0).substr(0, 36), 0},
        {"empty", "", 0},
        {"a RIFF that is not a WAV", "RIFF" + le(4, 4) + "AVI ", 0},
        {"an Ogg page that is not Vorbis", "OggS" + std::string(60, '\0'), 0},
        {"text", "not a sound file at all", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(soundHeaderLengthMs(c.bytes), c.ms);
    }
}

}  // namespace
}  // namespace tenring
