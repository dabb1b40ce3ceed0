#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/WavInfo.h"

namespace tenring {
namespace {

namespace fs = std::filesystem;

void put(std::vector<char>& b, const std::string& s) {
    b.insert(b.end(), s.begin(), s.end());
}
void put32(std::vector<char>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xff));
}
void put16(std::vector<char>& b, std::uint16_t v) {
    b.push_back(char(v & 0xff));
    b.push_back(char(v >> 8));
}

// A 16-bit WAV header for `channels` at `rate`, with a data chunk that claims `dataBytes` and
// holds `presentBytes`; `extra` adds a chunk between the format and the data.
std::vector<char> wavBytes(std::uint16_t channels, std::uint32_t rate, std::uint32_t dataBytes,
                           std::uint32_t presentBytes, bool extra) {
    std::vector<char> b;
    put(b, "RIFF");
    put32(b, 0);
    put(b, "WAVEfmt ");
    put32(b, 16);
    put16(b, 1);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * 2);
    put16(b, std::uint16_t(channels * 2));
    put16(b, 16);
    if (extra) {
        put(b, "LIST");
        put32(b, 5);  // odd size: padded to 6
        put(b, "abcde");
        b.push_back(0);
    }
    put(b, "data");
    put32(b, dataBytes);
    b.resize(b.size() + presentBytes);
    return b;
}

TEST(WavInfo, LengthComesFromTheHeaderAndWhatIsPresent) {
    struct Case {
        const char* what;
        std::vector<char> bytes;
        double ms;
        std::size_t keep = SIZE_MAX;  // bytes of the file that were written
    };
    const Case cases[] = {
        {"mono, one second", wavBytes(1, 44100, 88200, 88200, false), 1000.0},
        {"stereo with a padded chunk before the data", wavBytes(2, 22050, 44100, 44100, true),
         500.0},
        {"data cut short counts what is there", wavBytes(1, 1000, 2000, 500, false), 250.0},
        {"not a WAV", std::vector<char>{'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}, 0.0},
        {"header cut off before the data", wavBytes(1, 44100, 10, 0, false), 0.0, 30},
    };
    const fs::path dir = fs::temp_directory_path() / "tenring_wavinfo";
    fs::create_directories(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path p = dir / "x.wav";
        const std::size_t size = std::min(c.keep, c.bytes.size());
        std::ofstream(p, std::ios::binary).write(c.bytes.data(), std::streamsize(size));
        EXPECT_DOUBLE_EQ(wavLengthMs(p.string()), c.ms);
    }
    fs::remove_all(dir);
    EXPECT_EQ(wavLengthMs((dir / "missing.wav").string()), 0.0);
}

}  // namespace
}  // namespace tenring
