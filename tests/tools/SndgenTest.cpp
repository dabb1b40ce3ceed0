#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "WavTestUtil.h"
#include "engine/SoundFileLength.h"

namespace tenring {
namespace {

namespace fs = std::filesystem;

// Runs the sound generator on a recipe text; gives its exit status and what it printed.
struct GenResult {
    int status = -1;
    std::string output;
};

class Sndgen : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tenring_sndgen_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    GenResult generate(const std::string& recipe) {
        const fs::path snd = dir_ / "bad.snd";
        std::ofstream(snd) << recipe;
        const std::string cmd =
            std::string(TENRING_SNDGEN) + " " + snd.string() + " " + wav().string() + " 2>&1";
        GenResult run;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return run;
        std::array<char, 512> buf{};
        while (fgets(buf.data(), int(buf.size()), pipe)) run.output += buf.data();
        run.status = pclose(pipe);
        return run;
    }
    fs::path wav() const { return dir_ / "out.wav"; }

    fs::path dir_;
};

constexpr const char* kTone =
    "sound channels=1\n"
    "instrument beep\n"
    "layer wave=sine attack=0.01 release=0.05\n";

TEST_F(Sndgen, ABadRecipeNamesTheFileAndLineAndWritesNothing) {
    struct Case {
        std::string recipe;
        std::string where;  // file:line prefix the message must carry
        std::string what;
    };
    const Case cases[] = {
        {"instrument beep\n", "bad.snd:1:", "first statement must be 'sound'"},
        {std::string(kTone) + "hit beep at=0 note=H4\n", "bad.snd:4:", "'H4' is not a note name"},
        {std::string(kTone) + "hit drum at=0\n", "bad.snd:4:", "unknown instrument 'drum'"},
        {std::string(kTone) + "layer wave=sine cutof=300\n", "bad.snd:4:", "no key 'cutof'"},
        {std::string(kTone) + "layer wave=sawtooth\n", "bad.snd:4:", "'sawtooth' is not one of"},
        {std::string(kTone) + "\n# a comment\nseq beep step=0.1 : - C4\n",
         "bad.snd:6:", "'-' holds nothing"},
        {std::string(kTone) + "hit beep at=0 dur=fast\n", "bad.snd:4:", "'fast' is not a number"},
        {"sound loop=1\n", "bad.snd:1:", "looping sound needs a length"},
        {std::string(kTone) + "flange beep\n", "bad.snd:4:", "unknown statement 'flange'"},
        {kTone, "bad.snd:3:", "plays nothing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipe);
        fs::remove(wav());
        const GenResult run = generate(c.recipe);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.where), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.what), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(wav()));
    }
}

TEST_F(Sndgen, SharpsInsideWordsAreNotComments) {
    const GenResult run =
        generate(std::string(kTone) + "hit beep at=0 note=F#4 dur=0.1 # a sharp\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_GT(soundFileLengthMs(wav().string()), 100);
}

// A note that rings past the end of a looping sound continues at its start.
TEST_F(Sndgen, ALoopFoldsItsTailOntoItsStart) {
    const GenResult run = generate(
        "sound length=1 loop=1 channels=2\n"
        "instrument beep\n"
        "layer wave=sine attack=0.01 release=0.4\n"
        "hit beep at=0.7 note=A4 dur=0.2\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_DOUBLE_EQ(soundFileLengthMs(wav().string()), 1000.0);
    const auto pcm = test::readPcm16(wav().string());
    ASSERT_EQ(pcm.channels, 2);
    int startPeak = 0, quietPeak = 0;
    for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
        const double t = double(i / 2) / 44100.0;
        const int a = std::abs(int(pcm.samples[i]));
        if (t < 0.05) startPeak = std::max(startPeak, a);
        if (t > 0.5 && t < 0.65) quietPeak = std::max(quietPeak, a);
    }
    EXPECT_GT(startPeak, 1000);  // the release tail, carried round
    EXPECT_LT(quietPeak, 50);    // nothing plays between the tail and the note
}

// The shipped form: a recipe makes the same Ogg Vorbis file byte for byte every time (the stream
// is not numbered at random), exactly as long as the sound it renders.
TEST_F(Sndgen, AnOggFileIsTheSameEveryTimeAndAsLongAsItsRecipe) {
    const std::string recipe =
        "sound length=0.75 channels=2\n"
        "instrument beep\n"
        "layer wave=saw attack=0.01 release=0.05\n"
        "hit beep at=0 note=A3 dur=0.5\n";
    std::string first;
    for (int run = 0; run < 2; ++run) {
        const fs::path snd = dir_ / "tone.snd", ogg = dir_ / "tone.ogg";
        std::ofstream(snd) << recipe;
        const std::string cmd =
            std::string(TENRING_SNDGEN) + " " + snd.string() + " " + ogg.string();
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        EXPECT_EQ(soundFileLengthMs(ogg.string()), 750.0);
        EXPECT_EQ(test::readPcm16(ogg.string()).samples.size(), 2u * 33075);
        std::ifstream in(ogg, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        if (run == 0)
            first = bytes;
        else
            EXPECT_TRUE(bytes == first) << "the second file differs from the first";
    }
}

}  // namespace
}  // namespace tenring
