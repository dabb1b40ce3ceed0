#pragma once
#include <functional>
#include <string>

namespace tenring {

using ChannelId = int;  // 0 is no channel

// Sound playback. Positions are milliseconds within the sound.
class Sound {
  public:
    virtual ~Sound() = default;
    // Plays from startMs, looping back to startMs `loops` times (0 plays once). A start at or past
    // the end, or a sound of unknown length, plays nothing and ends at once (ChannelClock).
    virtual ChannelId play(const std::string& name, double startMs, int loops) = 0;
    virtual double position(ChannelId ch) const = 0;
    virtual bool playing(ChannelId ch) const = 0;
    virtual std::string soundOf(ChannelId ch) const = 0;
    // A stopped channel reports no completion; stopping a stopped channel does nothing.
    virtual void stop(ChannelId ch) = 0;
    // Called (between frames) when the channel's last loop ends.
    virtual void onComplete(ChannelId ch, std::function<void()> fn) = 0;
    // The caller will not ask about this channel again: once its play has ended or been stopped
    // the backend keeps nothing of it (its completion, if asked for, still comes). Until then it
    // plays on as before.
    virtual void release(ChannelId) {}
    virtual void setVolume(double v) = 0;
    virtual double volume() const = 0;
    // Length of a sound in ms (0 when unknown).
    virtual double lengthMs(const std::string& name) const = 0;
};

// Device vibration.
class Vibration {
  public:
    virtual ~Vibration() = default;
    virtual bool supported() const = 0;
    virtual void vibrate(int ms) = 0;
};

}  // namespace tenring
