#include "platform/sdl/SdlMixer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tools/WavTestUtil.h"
#include "platform/sdl/SoundStream.h"

namespace tenring {
namespace {

namespace fs = std::filesystem;

// The samples of `frames` stereo frames at one value.
std::vector<int16_t> level(int frames, int16_t value) {
    return std::vector<int16_t>(size_t(frames) * 2, value);
}

std::vector<uint8_t> bytesOf(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> out(samples.size() * 2);
    std::memcpy(out.data(), samples.data(), out.size());
    return out;
}

// A mixer for 16-bit stereo at 44.1 kHz with no device: the test mixes by hand, and counts the
// ends the hooks tell.
struct MixerFixture : ::testing::Test {
    static inline std::vector<int> channelEnds;
    static inline int musicEnds = 0;
    fs::path dir = fs::temp_directory_path() / ("tenring-mixer-" + std::to_string(::getpid()));
    SdlMixer mixer{[] {
        SDL_AudioSpec spec{};
        spec.freq = 44100;
        spec.format = AUDIO_S16SYS;
        spec.channels = 2;
        spec.samples = 512;
        return spec;
    }()};

    MixerFixture() {
        fs::create_directories(dir);
        channelEnds.clear();
        musicEnds = 0;
        mixer.allocateChannels(4);
        mixer.onChannelFinished([](int channel) { channelEnds.push_back(channel); });
        mixer.onMusicFinished([] { ++musicEnds; });
    }
    ~MixerFixture() override { fs::remove_all(dir); }

    // The next `frames` frames of the mix, asked for in buffers of `perCall` frames.
    std::vector<int16_t> mixFrames(int frames, int perCall = 512) {
        std::vector<int16_t> out(size_t(frames) * 2);
        for (int at = 0; at < frames; at += perCall) {
            const int n = std::min(perCall, frames - at);
            mixer.mix(reinterpret_cast<Uint8*>(out.data() + size_t(at) * 2), n * 4);
        }
        return out;
    }
    std::string wav(const std::string& name, const test::WavLayout& layout,
                    const std::vector<uint8_t>& samples) {
        const std::string path = (dir / name).string();
        test::writeWav(path, layout, samples);
        return path;
    }
    static SDL_RWops* file(const std::string& path) { return SDL_RWFromFile(path.c_str(), "rb"); }
};

// Each channel is mixed in at its volume under the master volume, and the sum clips.
TEST_F(MixerFixture, ChannelsAddAtTheirVolumesAndClip) {
    auto a = level(64, 20000), b = level(64, 20000);
    const struct {
        int volumeA, volumeB, master;
        int16_t expected;
    } cases[] = {
        {128, 128, 128, 32767},  // 40000 clips
        {64, 0, 128, 10000},    {64, 64, 128, 20000}, {128, 64, 64, 15000}, {128, 128, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.volumeA << "/" << c.volumeB << " x " << c.master);
        MixerChunk* chunkA = SdlMixer::chunkOf(reinterpret_cast<Uint8*>(a.data()), 64 * 4);
        MixerChunk* chunkB = SdlMixer::chunkOf(reinterpret_cast<Uint8*>(b.data()), 64 * 4);
        ASSERT_EQ(mixer.play(0, chunkA, 0), 0);
        ASSERT_EQ(mixer.play(-1, chunkB, 0), 1) << "the first free channel";
        mixer.setVolume(0, c.volumeA);
        mixer.setVolume(1, c.volumeB);
        mixer.masterVolume(c.master);
        const auto out = mixFrames(64);
        EXPECT_EQ(out.front(), c.expected);
        EXPECT_EQ(out.back(), c.expected);
        mixer.freeChunk(chunkA);
        mixer.freeChunk(chunkB);
    }
    std::vector<int16_t> minus = level(64, -30000);
    MixerChunk* lower = SdlMixer::chunkOf(reinterpret_cast<Uint8*>(minus.data()), 64 * 4);
    mixer.setVolume(-1, 128);
    mixer.masterVolume(128);
    mixer.play(0, lower, 0);
    mixer.play(1, lower, 0);
    EXPECT_EQ(mixFrames(64).front(), -32768) << "clipped below too";
    mixer.freeChunk(lower);
}

// A chunk looped twice sounds for three passes to the sample, however the device cuts its
// buffers, and its end is told once, by the mix that plays its last sample.
TEST_F(MixerFixture, ALoopedChunkEndsAtItsLastSampleAndTellsItOnce) {
    for (const int perCall : {512, 64, 7}) {
        SCOPED_TRACE(perCall);
        channelEnds.clear();
        auto samples = level(100, 1000);
        MixerChunk* chunk = SdlMixer::chunkOf(reinterpret_cast<Uint8*>(samples.data()), 100 * 4);
        ASSERT_EQ(mixer.play(2, chunk, 2), 2);
        const auto first = mixFrames(299, perCall);
        EXPECT_TRUE(channelEnds.empty()) << "one sample is left";
        EXPECT_EQ(mixer.playing(2), 1);
        const auto rest = mixFrames(301, perCall);
        EXPECT_EQ(first.back(), 1000);
        EXPECT_EQ(rest.front(), 1000) << "the 300th frame";
        EXPECT_EQ(rest[2], 0) << "silence after three passes";
        EXPECT_EQ(channelEnds, std::vector<int>{2});
        EXPECT_EQ(mixer.playing(-1), 0);
        mixer.halt(2);
        EXPECT_EQ(channelEnds.size(), 1u) << "a halt after the end tells nothing";
        mixer.freeChunk(chunk);
    }
}

// A halt ends a play and tells it; a new play on a busy channel ends the old one first; a freed
// chunk stops sounding without a word.
TEST_F(MixerFixture, AHaltOrAReplacedPlayIsToldOnceAndAFreedChunkNot) {
    auto samples = level(1000, 500);
    auto* bytes = reinterpret_cast<Uint8*>(samples.data());
    MixerChunk* a = SdlMixer::chunkOf(bytes, 1000 * 4);
    MixerChunk* b = SdlMixer::chunkOf(bytes, 1000 * 4);
    mixer.play(0, a, 0);
    mixer.play(1, a, -1);
    mixer.play(0, b, 0);
    EXPECT_EQ(channelEnds, std::vector<int>{0});
    mixer.halt(-1);
    EXPECT_EQ(channelEnds, (std::vector<int>{0, 0, 1}));
    mixer.halt(-1);
    EXPECT_EQ(channelEnds.size(), 3u);
    mixer.play(3, a, 0);
    mixer.freeChunk(a);
    EXPECT_EQ(mixer.playing(3), 0);
    EXPECT_EQ(channelEnds.size(), 3u);
    EXPECT_EQ(mixFrames(16).front(), 0);
    mixer.freeChunk(b);
}

// A sound that is not in the device's format is converted as it loads: a mono 22050 Hz WAV lasts
// twice its frames at 44.1 kHz, the same on both sides; an Ogg Vorbis cue decodes to what
// libsndfile makes of the same file, spread to both sides.
TEST_F(MixerFixture, ChunksLoadInTheDevicesFormat) {
    std::vector<int16_t> mono(2205);
    for (size_t i = 0; i < mono.size(); ++i) mono[i] = int16_t(8000 * std::sin(double(i) * 0.05));
    const std::string path = wav("mono.wav", {.channels = 1, .rate = 22050}, bytesOf(mono));
    MixerChunk* converted = mixer.loadChunk(file(path));
    ASSERT_NE(converted, nullptr) << SDL_GetError();
    EXPECT_EQ(converted->alen, 2205u * 2 * 4) << "100 ms at 44.1 kHz, stereo";
    const auto* out = reinterpret_cast<const int16_t*>(converted->abuf);
    for (size_t f = 0; f < 4410; f += 441) EXPECT_EQ(out[2 * f], out[2 * f + 1]) << f;
    EXPECT_NEAR(out[2 * 1000], mono[500], 400) << "the same wave, at twice the frames";
    mixer.freeChunk(converted);

    const std::string click = std::string(TENRING_SOUND_DIR) + "/Click1.ogg";
    const test::Pcm16 reference = test::readPcm16(click);
    ASSERT_EQ(reference.channels, 1);
    MixerChunk* ogg = mixer.loadChunk(file(click));
    ASSERT_NE(ogg, nullptr) << SDL_GetError();
    ASSERT_EQ(ogg->alen, reference.samples.size() * 4);
    const auto* decoded = reinterpret_cast<const int16_t*>(ogg->abuf);
    int worst = 0;
    for (size_t f = 0; f < reference.samples.size(); ++f) {
        worst = std::max(worst, std::abs(decoded[2 * f] - reference.samples[f]));
        ASSERT_EQ(decoded[2 * f], decoded[2 * f + 1]) << f;
    }
    EXPECT_LE(worst, 2) << "the decoders round alike";
    mixer.freeChunk(ogg);

    EXPECT_EQ(mixer.loadChunk(SDL_RWFromConstMem("nothing", 7)), nullptr);
    EXPECT_FALSE(std::string(SDL_GetError()).empty());
}

// The music plays from the frame its position names, rises from silence over its fade, loops back
// to its start and tells its end once; a file at another rate goes through the converter.
TEST_F(MixerFixture, MusicFadesInFromAPositionLoopsAndEndsOnce) {
    std::vector<int16_t> ramp(2 * 30000);
    for (size_t f = 0; f < 30000; ++f) ramp[2 * f] = ramp[2 * f + 1] = int16_t(f);
    MixerMusic* music =
        mixer.loadMusic(file(wav("ramp.wav", {.channels = 2, .rate = 44100}, bytesOf(ramp))));
    ASSERT_NE(music, nullptr) << SDL_GetError();
    EXPECT_NEAR(SdlMixer::musicSeconds(music), 30000 / 44100.0, 1e-9);

    ASSERT_EQ(mixer.fadeInMusic(music, 1, 10, 0.5), 0);  // from frame 22050, over 441 frames
    EXPECT_TRUE(mixer.playingMusic());
    const auto fading = mixFrames(441, 441);
    EXPECT_EQ(fading.front(), 0) << "the fade starts silent";
    const auto full = mixFrames(1, 1);
    EXPECT_EQ(full.front(), 22050 + 441) << "at full volume where the clock stands";

    // The rest of the first pass, a whole second pass from 0, then nothing.
    const auto rest = mixFrames(30000 - 22492 + 30000 + 100);
    EXPECT_EQ(rest[2 * (30000 - 22492 - 1)], 29999) << "the first pass's last frame";
    EXPECT_EQ(rest[2 * (30000 - 22492 + 1)], 1) << "looped back to the start";
    EXPECT_EQ(rest[2 * (30000 - 22492 + 29999)], 29999);
    EXPECT_EQ(rest.back(), 0);
    EXPECT_EQ(musicEnds, 1);
    EXPECT_FALSE(mixer.playingMusic());
    mixer.haltMusic();
    EXPECT_EQ(musicEnds, 1) << "a halt after the end tells nothing";

    ASSERT_EQ(mixer.fadeInMusic(music, 0, 0, 0), 0);
    mixer.haltMusic();
    EXPECT_EQ(musicEnds, 2) << "a halt tells the end";
    mixer.freeMusic(music);

    std::vector<int16_t> slow(11025);  // half a second, mono at 22050 Hz
    for (size_t f = 0; f < slow.size(); ++f) slow[f] = 3000;
    MixerMusic* other =
        mixer.loadMusic(file(wav("slow.wav", {.channels = 1, .rate = 22050}, bytesOf(slow))));
    ASSERT_NE(other, nullptr) << SDL_GetError();
    ASSERT_EQ(mixer.fadeInMusic(other, 0, 0, 0), 0);
    const auto converted = mixFrames(22050 + 1024);
    EXPECT_NEAR(converted[2 * 11025], 3000, 30) << "both sides, at the device's rate";
    EXPECT_NEAR(converted[2 * 11025 + 1], 3000, 30);
    EXPECT_EQ(musicEnds, 3) << "ended after about its half second";
    EXPECT_EQ(converted.back(), 0);
    mixer.freeMusic(other);
}

// The music reads WAV files however they are laid out around their samples, and refuses what it
// cannot play with a reason.
TEST_F(MixerFixture, TheMusicStreamReadsWavLayouts) {
    const std::vector<uint8_t> four16 = {1, 0, 2, 0, 3, 0, 4, 0};  // four mono 16-bit frames
    const struct {
        const char* name;
        test::WavLayout layout;
        std::vector<uint8_t> samples;
        uint64_t frames;
        SDL_AudioFormat format;
    } cases[] = {
        {"plain", {}, four16, 4, AUDIO_S16LSB},
        {"a chunk before the data", {.chunkBeforeData = true}, four16, 4, AUDIO_S16LSB},
        {"cut short", {.cutBytes = 4}, four16, 2, AUDIO_S16LSB},
        {"extensible", {.tag = 0xFFFE}, four16, 4, AUDIO_S16LSB},
        {"8-bit", {.bits = 8}, {1, 2, 3}, 3, AUDIO_U8},
        {"float", {.tag = 3, .bits = 32}, {0, 0, 0, 0}, 1, AUDIO_F32LSB},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stream = SoundStream::open(file(wav("layout.wav", c.layout, c.samples)));
        ASSERT_NE(stream, nullptr) << SDL_GetError();
        EXPECT_EQ(stream->frames(), c.frames);
        EXPECT_EQ(stream->spec().format, c.format);
        std::vector<uint8_t> got(c.samples.size() + 8);
        EXPECT_EQ(stream->read(got.data(), 100), int(c.frames));
        EXPECT_EQ(got[0], c.samples[0]);
        EXPECT_EQ(stream->read(got.data(), 100), 0) << "then the end";
        ASSERT_TRUE(stream->seek(1));
        EXPECT_EQ(stream->read(got.data(), 100), int(c.frames) - 1);
    }
    auto refused = SoundStream::open(file(wav("24bit.wav", {.bits = 24}, {1, 2, 3})));
    EXPECT_EQ(refused, nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find("sample format"), std::string::npos);
    EXPECT_EQ(SoundStream::open(SDL_RWFromConstMem("RIFF\0\0\0\0WAVE", 12)), nullptr);
}

}  // namespace
}  // namespace tenring
