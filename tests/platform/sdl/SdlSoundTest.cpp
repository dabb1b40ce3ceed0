#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../../tools/WavTestUtil.h"
#include "engine/Engine.h"
#include "engine/SoundFileLength.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/sdl/SdlMixer.h"
#include "platform/sdl/SdlSound.h"

namespace tenring {
namespace {

namespace fs = std::filesystem;

// A 16-bit 44.1 kHz tone of the given length, mono unless asked (stereo is the device's own).
void writeTone(const fs::path& path, int ms, uint16_t channels = 1) {
    const uint32_t frames = 44100 * uint32_t(ms) / 1000;
    std::vector<uint8_t> bytes;
    for (uint32_t i = 0; i < frames * channels; ++i) {
        const auto v = uint16_t(int16_t(8000 * std::sin(i * 0.05)));
        bytes.push_back(uint8_t(v & 0xff)), bytes.push_back(uint8_t(v >> 8));
    }
    test::writeWav(path.string(), {.channels = channels}, bytes);
}

// Sounds "tick" (100 ms) and "long" (2 s) in a fresh folder, the audio driver named for SDL, and
// a clock the test moves by hand unless it asks for SDL's.
struct SdlSoundFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("tenring-sdlsound-" + std::to_string(::getpid()));
    Engine engine;
    double clock = 1000;
    int completions = 0;

    SdlSoundFixture() {
        fs::create_directories(dir);
        writeTone(dir / "tick.wav", 100);
        writeTone(dir / "long.wav", 2000);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~SdlSoundFixture() override {
        fs::remove_all(dir);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    std::unique_ptr<SdlSound> make(bool handClock = true) {
        if (!handClock) return std::make_unique<SdlSound>(engine, dir.string());
        return std::make_unique<SdlSound>(engine, dir.string(), [this] { return clock; });
    }
    std::function<void()> countCompletion() {
        return [this] { ++completions; };
    }
    void longSoundLoadsOnlyForAPlayStillGoing(uint16_t channels);
    // Ticks the engine until `done` holds. The audio thread ends plays in its own time, which a
    // loaded machine stretches far past their length: the deadline is one only a hang meets.
    template <class Done>
    void tickUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < deadline) engine.tick(), SDL_Delay(5);
    }
};

TEST_F(SdlSoundFixture, PositionsFollowTheClockAndLoopBackToTheStart) {
    auto sound = make();
    ASSERT_TRUE(sound->hasDevice()) << SDL_GetError();
    EXPECT_NEAR(sound->lengthMs("long"), 2000, 0.1);

    const ChannelId ch = sound->play("long", 500, 3);  // a span of 1500 ms, four times
    sound->onComplete(ch, countCompletion());
    EXPECT_TRUE(sound->playing(ch));
    EXPECT_EQ(sound->soundOf(ch), "long");
    clock += 700;
    EXPECT_NEAR(sound->position(ch), 1200, 1e-6);
    clock += 1600;  // 2300 ms in: 800 ms into the second pass
    EXPECT_NEAR(sound->position(ch), 1300, 1e-6);

    sound->stop(ch);
    clock += 10000;
    EXPECT_FALSE(sound->playing(ch));
    EXPECT_NEAR(sound->position(ch), 1300, 1e-6) << "a stopped channel keeps its place";
    sound->stop(ch);  // stopping a stopped channel does nothing
    sound->onComplete(ch, countCompletion());
    for (int i = 0; i < 10; ++i) engine.tick(), SDL_Delay(2);
    EXPECT_EQ(completions, 0) << "a stopped channel reports no completion";

    sound->setVolume(0.5);
    EXPECT_EQ(sound->volume(), 0.5);
    EXPECT_EQ(sound->mixer()->masterVolume(-1), SdlMixer::kMaxVolume / 2);
    sound->setVolume(3);
    EXPECT_EQ(sound->volume(), 1);
}

TEST_F(SdlSoundFixture, OverlappingPlaysEachCompleteWhenTheirLastLoopEnds) {
    auto sound = make(false);
    ASSERT_TRUE(sound->hasDevice()) << SDL_GetError();
    const double started = double(SDL_GetTicks64());
    std::vector<std::string> ended;
    const ChannelId looped = sound->play("tick", 0, 2);  // 300 ms
    const ChannelId once = sound->play("tick", 0, 0);    // 100 ms
    const ChannelId third = sound->play("tick", 50, 0);  // 50 ms, its own mixer channel
    double loopedEnd = 0;
    sound->onComplete(looped, [&] {
        ended.push_back("looped");
        loopedEnd = double(SDL_GetTicks64());
    });
    sound->onComplete(once, [&] { ended.push_back("once"); });
    sound->onComplete(third, [&] { ended.push_back("third"); });
    EXPECT_TRUE(sound->playing(looped) && sound->playing(once) && sound->playing(third));

    tickUntil([&] { return ended.size() >= 3; });
    ASSERT_EQ(ended.size(), 3u) << "every play ends within 5 s";
    EXPECT_EQ(ended.back(), "looped");
    EXPECT_GE(loopedEnd - started, 250) << "three passes of 100 ms";
    EXPECT_FALSE(sound->playing(looped));
    EXPECT_NEAR(sound->position(looped), 100, 1e-6);
    for (int i = 0; i < 5; ++i) engine.tick();
    EXPECT_EQ(ended.size(), 3u) << "each completes once";
}

// A streamed sound plays from the music stream while it is free (a second play takes a chunk);
// a stop frees the stream at the next event step; each play tells its place by the clock.
TEST_F(SdlSoundFixture, AStreamedSoundPlaysFromTheMusicStreamWhileTheStreamIsFree) {
    SdlSound sound(
        engine, dir.string(), [this] { return clock; }, std::set<std::string>{"tick"});
    ASSERT_TRUE(sound.hasDevice()) << SDL_GetError();
    EXPECT_NEAR(sound.lengthMs("tick"), 100, 0.1);
    const ChannelId looped = sound.play("tick", 0, 2);
    EXPECT_TRUE(sound.mixer()->playingMusic());
    const ChannelId second = sound.play("tick", 0, 0);
    EXPECT_TRUE(sound.playing(looped) && sound.playing(second));
    clock += 150;
    EXPECT_NEAR(sound.position(looped), 50, 1e-6);
    sound.stop(looped);
    engine.tick();
    EXPECT_FALSE(sound.playing(looped));
    EXPECT_FALSE(sound.mixer()->playingMusic());
    const ChannelId resumed = sound.play("tick", 30, 0);
    EXPECT_TRUE(sound.mixer()->playingMusic());
    sound.onComplete(resumed, countCompletion());
    sound.onComplete(second, countCompletion());
    tickUntil([&] { return completions >= 2; });
    EXPECT_EQ(completions, 2) << "the stream's play and the chunk's each end";
    EXPECT_FALSE(sound.mixer()->playingMusic());
}

// A long sound is not decoded by a play that stops at once; one still going at the next event
// step starts on the mixer then.
TEST_F(SdlSoundFixture, ALongSoundLoadsOnlyForAPlayStillGoingAtTheNextStep) {
    // Mono is converted and loaded; stereo, the device's own format, plays from the file mapped.
    for (const uint16_t channels : {1, 2}) {
        SCOPED_TRACE(channels);
        longSoundLoadsOnlyForAPlayStillGoing(channels);
    }
}

void SdlSoundFixture::longSoundLoadsOnlyForAPlayStillGoing(uint16_t channels) {
    writeTone(dir / "big.wav", 13000, channels);  // past a megabyte
    auto sound = make();
    ASSERT_TRUE(sound->hasDevice()) << SDL_GetError();
    EXPECT_NEAR(sound->lengthMs("big"), 13000, 0.1);
    const ChannelId made = sound->play("big", 0, 0);
    sound->stop(made);
    engine.tick();
    EXPECT_EQ(sound->mixer()->playing(-1), 0);
    const ChannelId kept = sound->play("big", 0, 1);
    EXPECT_TRUE(sound->playing(kept));
    EXPECT_EQ(sound->mixer()->playing(-1), 0) << "not before the next event step";
    engine.tick();
    EXPECT_EQ(sound->mixer()->playing(-1), 1);
    clock += 14000;
    EXPECT_NEAR(sound->position(kept), 1000, 1e-6);
}

// A long sound played before a late device opened (the ambience, played and stopped at start) is
// decoded beside the game when asked (not as the device opens: the launch screen holds none of its
// samples): its next play starts on the mixer at once, on the clock.
TEST_F(SdlSoundFixture, ALongSoundPlayedBeforeTheDeviceOpenedIsDecodedAhead) {
    writeTone(dir / "big.wav", 13000, 1);  // past a megabyte once converted
    SdlSound sound(
        engine, dir.string(), [this] { return clock; }, {}, SoundDevice::OpenLater);
    sound.stop(sound.play("big", 0, 0));
    EXPECT_FALSE(sound.samplesReady("big"));
    sound.openDevice();
    ASSERT_TRUE(sound.hasDevice()) << SDL_GetError();
    EXPECT_EQ(sound.mixer()->playing(-1), 0) << "the stopped play stays silent";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(sound.samplesReady("big")) << "not decoded before it is asked for";
    sound.decodeAhead();
    for (int i = 0; i < 1000 && !sound.samplesReady("big"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(sound.samplesReady("big"));
    const ChannelId ch = sound.play("big", 0, 1);
    EXPECT_EQ(sound.mixer()->playing(-1), 1) << "at once, not at the next event step";
    clock += 14000;
    EXPECT_NEAR(sound.position(ch), 1000, 1e-6);
    EXPECT_NEAR(sound.lengthMs("big"), 13000, 0.1);
}

// Opened late, as the window opens it after its first frame: until then the clock alone carries
// the plays; then each play still going is heard from where its clock stands, and the volume set
// meanwhile holds.
TEST_F(SdlSoundFixture, ADeviceOpenedLateTakesOverThePlaysStillGoing) {
    SdlSound sound(
        engine, dir.string(), [this] { return clock; }, std::set<std::string>{"long"},
        SoundDevice::OpenLater);
    EXPECT_FALSE(sound.hasDevice());
    EXPECT_NEAR(sound.lengthMs("long"), 2000, 0.1);
    sound.setVolume(0.5);
    const ChannelId music = sound.play("long", 0, 5);    // the stream, looping from 0
    const ChannelId looped = sound.play("tick", 20, 2);  // passes of 80 ms from 20 ms
    const ChannelId stopped = sound.play("tick", 0, 0);
    sound.stop(stopped);
    const ChannelId over = sound.play("tick", 0, 0);
    clock += 105;  // the looped play 25 ms into its second pass; the last play over
    sound.openDevice();
    ASSERT_TRUE(sound.hasDevice()) << SDL_GetError();
    EXPECT_TRUE(sound.mixer()->playingMusic());
    EXPECT_EQ(sound.mixer()->playing(-1), 1) << "only the looped chunk is still going";
    EXPECT_EQ(sound.mixer()->musicVolume(-1), SdlMixer::kMaxVolume / 2);
    EXPECT_NEAR(sound.position(music), 105, 1e-6);
    EXPECT_NEAR(sound.position(looped), 45, 1e-6);
    EXPECT_FALSE(sound.playing(stopped) || sound.playing(over));
    sound.openDevice();  // once only
    EXPECT_EQ(sound.mixer()->playing(-1), 1);

    // The rest of the second pass (55 ms), then the third, whole, from 20 ms: 135 ms on the mixer.
    sound.onComplete(looped, countCompletion());
    const Uint64 from = SDL_GetTicks64();
    tickUntil([&] { return completions >= 1; });
    EXPECT_EQ(completions, 1);
    EXPECT_GE(SDL_GetTicks64() - from, 110u) << "the last pass was played too";
}

// A sound only measured before a late open is loaded with the device once it opens: the streamed
// one plays from the stream, not from a chunk.
TEST_F(SdlSoundFixture, ASoundMeasuredBeforeALateOpenStillStreams) {
    SdlSound sound(
        engine, dir.string(), [this] { return clock; }, std::set<std::string>{"long"},
        SoundDevice::OpenLater);
    EXPECT_NEAR(sound.lengthMs("long"), 2000, 0.1);
    sound.openDevice();
    ASSERT_TRUE(sound.hasDevice()) << SDL_GetError();
    sound.play("long", 0, 0);
    EXPECT_TRUE(sound.mixer()->playingMusic());
    EXPECT_EQ(sound.mixer()->playing(-1), 0);
}

// A play that nothing asks about any more is forgotten once it is over, with a device or without:
// a stopped one at the next step (its mixer channel freed), one that plays on when its last loop
// ends (its completion still comes). A stopped play not released keeps answering.
TEST_F(SdlSoundFixture, KeepsNoReleasedPlayOnceItIsOver) {
    for (const bool device : {true, false}) {
        SCOPED_TRACE(device ? "with a device" : "without a device");
        ::setenv("SDL_AUDIODRIVER", device ? "dummy" : "no-such-driver", 1);
        auto sound = make(false);
        ASSERT_EQ(sound->hasDevice(), device) << SDL_GetError();
        completions = 0;
        const ChannelId kept = sound->play("long", 0, 0);
        sound->stop(kept);
        // On the real clock a millisecond may pass between the play and its stop.
        const double stoppedAt = sound->position(kept);
        EXPECT_LT(stoppedAt, 2000) << "stopped long before its end";
        for (int i = 0; i < 60; ++i) {
            const ChannelId cue = sound->play("tick", 0, 0);
            sound->onComplete(cue, countCompletion());
            if (i % 3 == 0) sound->stop(cue);
            sound->release(cue);
            if (i % 3 == 1) sound->stop(cue);
            engine.tick();
        }
        EXPECT_LE(sound->playsKept(), 1u + 20u) << "the stopped plays are gone at once";
        tickUntil([&] { return sound->playsKept() <= 1 && completions >= 20; });
        EXPECT_EQ(sound->playsKept(), 1u);
        EXPECT_EQ(completions, 20);
        EXPECT_FALSE(sound->playing(kept));
        EXPECT_EQ(sound->position(kept), stoppedAt) << "a stopped play holds where it stopped";
        EXPECT_EQ(sound->soundOf(kept), "long");
    }
}

TEST_F(SdlSoundFixture, WithoutAnAudioDeviceTheClockCarriesEverything) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto sound = make();
    EXPECT_FALSE(sound->hasDevice());
    EXPECT_NEAR(sound->lengthMs("tick"), 100, 0.1);

    const ChannelId ch = sound->play("tick", 0, 1);
    sound->onComplete(ch, countCompletion());
    const ChannelId stopped = sound->play("tick", 0, 0);
    sound->onComplete(stopped, countCompletion());
    sound->stop(stopped);
    const ChannelId missing = sound->play("nothing-by-this-name", 0, 0);
    clock += 150;
    engine.tick();
    EXPECT_NEAR(sound->position(ch), 50, 1e-6);
    EXPECT_TRUE(sound->playing(ch));
    EXPECT_FALSE(sound->playing(missing)) << "a sound that is not there ends at once";
    clock += 60;
    engine.tick();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sound->playing(ch));
    sound->setVolume(0);
    EXPECT_EQ(sound->volume(), 0);
}

// The window and the headless game read a channel alike, a sound of unknown length included (the
// headless lengths say 0, the window has no file by that name): frame by frame, the same playing
// flag, the same position and the completion in the same frame.
TEST_F(SdlSoundFixture, TheWindowAndTheHeadlessBackendsTellAPlayAlike) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlSound window(engine, dir.string(), [this] { return engine.nowMs(); });
    HeadlessSound headless(engine, [](const std::string& name) {
        return name == "tick" ? 100.0 : name == "long" ? 2000.0 : 0.0;
    });
    struct Play {
        const char* sound;
        double start;
        int loops;
    } plays[] = {{"tick", 0, 2},
                 {"long", 500, 0},
                 {"tick", 150, 0},
                 {"unknown", 0, 0},
                 {"unknown", 300, 999}};
    for (const auto& p : plays) {
        std::vector<std::string> ends;
        const ChannelId w = window.play(p.sound, p.start, p.loops);
        const ChannelId h = headless.play(p.sound, p.start, p.loops);
        window.onComplete(w, [&] { ends.push_back("window @" + std::to_string(engine.frame())); });
        headless.onComplete(h,
                            [&] { ends.push_back("headless @" + std::to_string(engine.frame())); });
        for (int f = 0; f < 120; ++f) {
            ASSERT_EQ(window.playing(w), headless.playing(h)) << p.sound << " frame " << f;
            ASSERT_NEAR(window.position(w), headless.position(h), 1e-6)
                << p.sound << " frame " << f;
            engine.tick();
        }
        ASSERT_EQ(ends.size(), 2u) << p.sound << ": each ends once within two seconds";
        EXPECT_EQ(ends[0].substr(ends[0].find('@')), ends[1].substr(ends[1].find('@'))) << p.sound;
    }
}

// The shipped Ogg files have the same lengths for every backend and every way of playing them:
// the streamed menu music, the ambience (long: its header first, then its samples), a cue
// decoded at once, and the headless runner's header read.
TEST_F(SdlSoundFixture, TheShippedSoundsLastAsLongOnTheMixerAsOnTheClock) {
    SdlSound sound(
        engine, TENRING_SOUND_DIR, [this] { return clock; }, std::set<std::string>{"menumusic1"});
    ASSERT_TRUE(sound.hasDevice()) << SDL_GetError();
    HeadlessSound headless(engine, [](const std::string& name) {
        return soundFileLengthMs(soundFilePath(TENRING_SOUND_DIR, name));
    });
    const struct {
        const char* name;
        double ms;
    } cases[] = {{"menumusic1", 64000}, {"zvukovi1", 24000}, {"Click1", 2200 / 44.1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(sound.lengthMs(c.name), c.ms, 1e-6);
        EXPECT_NEAR(headless.lengthMs(c.name), c.ms, 1e-6);
        const ChannelId ch = sound.play(c.name, 0, 0);
        engine.tick();  // the ambience's samples load here
        EXPECT_TRUE(sound.playing(ch));
        EXPECT_NEAR(sound.lengthMs(c.name), c.ms, 1e-6);
        sound.stop(ch);
    }
}

}  // namespace
}  // namespace tenring
