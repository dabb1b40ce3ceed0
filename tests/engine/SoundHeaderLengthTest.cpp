#include "engine/SoundHeaderLength.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/AssetFiles.h"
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

// A WAV of 16-bit stereo at 44100 Hz (PCM unless `format` names another) whose data chunk claims
// `claimed` bytes and holds `held`.
std::string wav(std::uint32_t claimed, std::uint32_t held, bool listChunkFirst = false,
                std::uint16_t format = 1) {
    std::string fmt = "fmt " + le(16, 4) + le(format, 2) + le(2, 2) + le(44100, 4) +
                      le(44100 * 4, 4) + le(4, 2) + le(16, 2);
    std::string list = listChunkFirst ? "LIST" + le(3, 4) + "abc" + std::string(1, '\0') : "";
    std::string body = "WAVE" + list + fmt + "data" + le(claimed, 4) + std::string(held, '\0');
    return "RIFF" + le(body.size(), 4) + body;
}

// The length libsndfile reads, or -1 when it cannot read the file.
double codecLengthMs(const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    if (!f) return -1;
    sf_close(f);
    return info.samplerate > 0 ? double(info.frames) * 1000.0 / info.samplerate : -1;
}

// Every sound the game ships reads the same length from its headers as libsndfile reads, whole
// or through the file (which reads the headers and the last page alone).
TEST(SoundHeaderLength, AgreesWithTheCodecLibraryOnEveryShippedSound) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TENRING_SOUND_DIR)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".wav" && ext != ".ogg") continue;
        SCOPED_TRACE(entry.path().string());
        const double expected = codecLengthMs(entry.path());
        ASSERT_GT(expected, 0);
        EXPECT_NEAR(soundHeaderLengthMs(bytesOf(entry.path())), expected, 0.05);
        std::string why;
        const auto file = AssetFiles::plain().open(entry.path().string(), why);
        ASSERT_TRUE(file) << why;
        EXPECT_NEAR(soundHeaderLengthMs(*file), expected, 0.05);
        EXPECT_NEAR(soundFileLengthMs(entry.path().string()), expected, 0.05);
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

// A sound in a format whose headers do not tell its length (one the game does not ship, which a
// player could put in its place) reads the length libsndfile reads.
TEST(SoundFileLength, AFormatWhoseHeadersDoNotTellIsReadByTheCodecLibrary) {
    struct Case {
        const char* name;
        int format, rate, channels, frames;
        double ms;  // negative: what libsndfile reads (a codec of whole blocks)
    };
    const Case cases[] = {
        {"flac.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, 4410, 100},
        {"aiff.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 22050, 2, 11025, 500},
        {"adpcm.wav", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 44100, 1, 4410, -1},
    };
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tenring-lengths-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = dir / c.name;
        SF_INFO info{};
        info.samplerate = c.rate, info.channels = c.channels, info.format = c.format;
        SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
        ASSERT_TRUE(out) << sf_strerror(nullptr);
        const std::vector<short> silence(std::size_t(c.frames * c.channels), 0);
        sf_writef_short(out, silence.data(), c.frames);
        sf_close(out);
        EXPECT_EQ(soundHeaderLengthMs(bytesOf(file)), 0) << "the headers tell after all";
        const double expected = c.ms >= 0 ? c.ms : codecLengthMs(file);
        EXPECT_DOUBLE_EQ(soundFileLengthMs(file.string()), expected);
    }
    std::filesystem::remove_all(dir);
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
        {"a byte past the last whole frame", wav(176401, 176401), 1000},
        {"samples of a codec (IMA ADPCM)", wav(176400, 176400, false, 0x11), 0},
        {"bytes after the last Ogg page",
         bytesOf(std::filesystem::path(TENRING_SOUND_DIR) / "Click1.ogg") + "tail", 0},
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
