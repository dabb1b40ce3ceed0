#pragma once
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ChannelClock.h"
#include "engine/Sound.h"

namespace tenring {

class Engine;
class SdlMixer;
struct MixerChunk;
struct MixerMusic;

// Sound on the game's own mixer (SdlMixer), on SDL's audio. Every play gets its own mixer channel,
// so sounds overlap freely; a play from a position plays a slice of the sound's samples that
// starts there, looped by the mixer. Positions follow the clock since the play (the mixer reports
// none), by the rule every backend shares (ChannelClock); the end of the last loop comes from the
// mixer's finished hook, which runs on the audio thread and only queues the mixer channel: the
// completion is posted to the engine between frames. Without an audio device everything works the
// same on the clock alone, silently.
//
// The sounds named as streamed (the menu music) play from the mixer's one music stream, read from
// the file as they play, while the stream is free and the play does not loop back to a start
// other than 0; any other play of them takes a chunk like every sound. A long sound that has no
// chunk yet loads at the next frame's event step, and only if its play is still going then (the
// play is heard from its start, a frame late), so a play that is stopped at once loads nothing.
// A long sound played before the device opened (the ambience, played and stopped at start) is
// decoded on a thread of its own when decodeAhead() asks for it, so that its next play finds its
// samples ready and starts at once. Lengths come from the mixer (the chunk, or the file's header), or
// from the file's header alone without a device.
// When the audio device opens: at once, or when openDevice() is called (the window opens it after
// its first frame, so opening it does not hold up the first picture).
enum class SoundDevice { OpenNow, OpenLater };

class SdlSound : public Sound {
  public:
    // Sounds are soundDir/NAME.ogg (or NAME.wav), read through SDL_RWops and decoded on first
    // use. clockMs defaults to SDL's milliseconds.
    SdlSound(Engine& engine, std::string soundDir, std::function<double()> clockMs = {},
             std::set<std::string> streamed = {}, SoundDevice device = SoundDevice::OpenNow);
    ~SdlSound() override;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;

    // How many plays are kept: those still going or on the mixer, and those not released.
    size_t playsKept() const { return plays_.size(); }
    // Whether an audio device was opened (false: silent, on the clock).
    bool hasDevice() const { return device_; }
    // What plays on the device; null without one.
    SdlMixer* mixer() const { return mixer_.get(); }
    // Whether the sound's samples are decoded (ahead, or by a play), so that a play starts at
    // once; false without a device.
    bool samplesReady(const std::string& name) const;
    // Decodes, on a thread of its own, each long sound played before the device opened; nothing
    // before the device opens, or once done. The window calls it when the player leaves the launch
    // screen, so that the launch screen holds none of those samples.
    void decodeAhead();
    // Opens the audio device (once; later calls do nothing). Until then the sound is silent, on
    // the clock; a play still going when it opens is heard from where its clock stands, and a
    // looped chunk caught inside a pass plays the rest of that pass, then its passes from its
    // start.
    void openDevice();

    ChannelId play(const std::string& name, double startMs, int loops) override;
    double position(ChannelId ch) const override;
    bool playing(ChannelId ch) const override;
    std::string soundOf(ChannelId ch) const override;
    void stop(ChannelId ch) override;
    void onComplete(ChannelId ch, std::function<void()> fn) override;
    void release(ChannelId ch) override;
    void setVolume(double v) override;
    double volume() const override { return volume_; }
    double lengthMs(const std::string& name) const override;

  private:
    struct Clip {
        std::string path;
        MixerChunk* chunk = nullptr;  // null without a device, before it is needed, or on failure
        MixerMusic* music = nullptr;  // the stream of a streamed sound
        bool chunkTried = false;
        bool late = false;  // long: its chunk is loaded at the event step after its first play
        double lengthMs = 0;
        std::shared_future<MixerChunk*> decoding;  // the chunk, decoded beside the game
    };
    std::vector<std::string> toDecodeAhead_;  // long sounds played before the device opened
    struct Channel {
        std::string sound;
        ChannelClock clock;
        bool completed = false;
        int mixer = -1;               // the mixer channel while the mixer plays it
        MixerChunk* slice = nullptr;  // the samples from the start position on (not owning them)
        bool onMusic = false;         // plays from the music stream
        bool waiting = false;         // waits for its chunk to load at the next event step
        int passesAfter = 0;          // whole passes still to start once the mixer ends this one
        double startMs = 0;
        int loops = 0;
        bool released = false;  // nothing asks about it once it is over
        std::function<void()> onComplete;
    };

    Clip& clip(const std::string& name) const;
    MixerChunk* chunkOf(Clip& c) const;
    // From `fromMs`, looping back to the play's start `loops` times.
    void startChunk(ChannelId id, Channel& c, Clip& source, double fromMs, int loops);
    bool startMusic(ChannelId id, Channel& c, Clip& source, double fromMs, int loops);
    int freeMixerChannel();
    void unhook(Channel& c);
    // Forgets a released play that is over and that neither the mixer nor a list holds; false
    // while it is kept.
    bool forgetIfDone(ChannelId id);
    void complete(Channel& c);
    void pump();
    void takeOverFromTheClock();
    double now() const { return clock_(); }

    Engine& engine_;
    std::string dir_;
    std::function<double()> clock_;
    std::unique_ptr<SdlMixer> mixer_;
    bool deviceTried_ = false;
    bool device_ = false;
    int frequency_ = 0, bytesPerFrame_ = 0, outChannels_ = 0;
    mutable std::map<std::string, Clip> clips_;
    std::map<ChannelId, Channel> plays_;  // going, on the mixer, or over and not released
    std::vector<ChannelId> onClock_;      // plays that end by the clock: no device, or no samples
    std::vector<ChannelId> mixerOwner_;   // per mixer channel, the play on it (0: free)
    std::vector<ChannelId> waiting_;      // plays whose chunk loads at the next event step

    std::vector<ChannelId> released_;  // released plays not forgotten yet
    std::set<std::string> streamed_;
    ChannelId musicOwner_ = 0;  // the play on the music stream (0: free)
    ChannelId next_ = 1;
    double volume_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tenring
