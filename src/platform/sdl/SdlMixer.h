#pragma once
#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_RWops;

namespace tenring {

// Samples in the mixer's output format.
struct MixerChunk {
    Uint8* abuf = nullptr;
    Uint32 alen = 0;
    bool owned = false;  // abuf is SDL's allocation, freed with the chunk
};

// A sound played from its file as it plays, on the mixer's one music stream.
struct MixerMusic;

// The game's mixer on SDL's audio: any number of channels, each playing a chunk of samples
// already in the output format, and one music stream decoded as it plays. Each is mixed in at its
// volume (0 to kMaxVolume, linear) with clipping, the channels' under one master volume: the
// music first, then the channels in order. A play's end is told by a hook on the thread that
// mixes (the audio thread; or the thread that halts it), once.
class SdlMixer {
  public:
    static constexpr int kMaxVolume = 128;
    using ChannelFinished = void (*)(int channel);
    using MusicFinished = void (*)();

    // A mixer for the output `spec` that mixes only when mix() is called, with no device.
    explicit SdlMixer(const SDL_AudioSpec& spec);
    // Opens the default output device for 16-bit samples and starts it; null when there is none,
    // and SDL_GetError says why.
    static std::unique_ptr<SdlMixer> openDevice(int frequency, int channels, int samples);
    ~SdlMixer();
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    const SDL_AudioSpec& spec() const { return spec_; }
    int bytesPerFrame() const { return frameBytes_; }

    // A WAV or Ogg Vorbis file's samples converted to `to` (any thread); takes `rw`. Null on
    // failure, and SDL_GetError says why.
    static MixerChunk* loadChunk(SDL_RWops* rw, const SDL_AudioSpec& to);
    MixerChunk* loadChunk(SDL_RWops* rw) const { return loadChunk(rw, spec_); }
    // A chunk of samples that stay the caller's.
    static MixerChunk* chunkOf(Uint8* samples, Uint32 bytes);
    // Silences the channels that play it, without their hooks.
    void freeChunk(MixerChunk* chunk);

    // Grows or shrinks the channels (those cut off are silenced, without their hooks); a new
    // channel's volume is kMaxVolume.
    void allocateChannels(int count);
    // Plays `chunk` on `channel` (-1: the first free one), looping back to its start `loops`
    // times (-1: for ever): the channel, or -1. A play still going on the channel ends first.
    int play(int channel, MixerChunk* chunk, int loops);
    // Ends the play on `channel` (-1: every channel), its hook told.
    void halt(int channel);
    // Whether `channel` plays; for -1, how many channels do.
    int playing(int channel) const;
    // Sets a channel's volume (-1: every channel's).
    void setVolume(int channel, int volume);
    int masterVolume(int volume);
    void onChannelFinished(ChannelFinished hook);

    // An Ogg Vorbis or WAV file to stream; takes `rw`. Null on failure, and SDL_GetError says
    // why.
    MixerMusic* loadMusic(SDL_RWops* rw);
    void freeMusic(MixerMusic* music);
    static double musicSeconds(const MixerMusic* music);
    // Plays `music` from `fromSeconds`, looping back to 0 `loops` times (-1: for ever), rising
    // from silence over `fadeInMs`; music playing before ends without its hook. 0, or -1 when the
    // position cannot be reached.
    int fadeInMusic(MixerMusic* music, int loops, int fadeInMs, double fromSeconds);
    void haltMusic();
    bool playingMusic() const;
    int musicVolume(int volume);
    void onMusicFinished(MusicFinished hook);

    // Fills `stream` (len bytes of the output format) with the mix of what plays: what the
    // device asks for, with the device locked; called directly only when there is no device.
    void mix(Uint8* stream, int len);

  private:
    struct Channel {
        MixerChunk* chunk = nullptr;
        Uint32 at = 0;  // bytes played of the current pass
        int loopsLeft = 0;
        int volume = kMaxVolume;
    };
    void lock() const;
    void unlock() const;
    int exchangeVolume(int& level, int volume);
    void stopMusic();  // no hook; the device locked
    void mixMusic(Uint8* stream, int len);
    int readMusic(Uint8* out, int len);  // in the output format; 0 at the last end
    void finishChannel(int channel);

    SDL_AudioSpec spec_{};
    SDL_AudioDeviceID device_ = 0;
    int frameBytes_ = 0;
    std::vector<Channel> channels_;
    int master_ = kMaxVolume;
    ChannelFinished channelFinished_ = nullptr;
    MusicFinished musicFinished_ = nullptr;
    MixerMusic* music_ = nullptr;  // the one playing
    int musicVolume_ = kMaxVolume;
    int musicLoopsLeft_ = 0;
    Uint32 fadeFrames_ = 0, fadedFrames_ = 0;
    // Made once: mixing allocates nothing.
    std::vector<Uint8> musicBuffer_;
};

}  // namespace tenring
