#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ChannelClock.h"
#include "engine/Sound.h"

namespace tenring {

class Engine;

// Sound on the game clock: a channel's position advances with game time, completions are posted as
// events between frames, and every play is recorded for the automation runner.
class HeadlessSound : public Sound {
  public:
    // lengthOf gives a sound's length in ms (0: unknown; such a play ends at once, see ChannelClock).
    HeadlessSound(Engine& engine, std::function<double(const std::string&)> lengthOf);

    ChannelId play(const std::string& name, double startMs, int loops) override;
    double position(ChannelId ch) const override;
    bool playing(ChannelId ch) const override;
    std::string soundOf(ChannelId ch) const override;
    void stop(ChannelId ch) override;
    void onComplete(ChannelId ch, std::function<void()> fn) override;
    void release(ChannelId ch) override;
    void setVolume(double v) override { volume_ = v; }
    double volume() const override { return volume_; }
    double lengthMs(const std::string& name) const override;

    // How many plays are kept: those still going and those not released.
    size_t playsKept() const { return channels_.size(); }

    // Plays since the last call: "NAME", or "NAME@MS" when started at MS ms.
    std::vector<std::string> drainPlays() { return std::exchange(plays_, {}); }

  private:
    struct Channel {
        std::string sound;
        ChannelClock clock;
        bool completed = false;
        bool released = false;  // nothing asks about it once it is over
        std::function<void()> onComplete;
    };
    void update(double nowMs);
    // Forgets a released play that is over.
    void forgetIfDone(std::map<ChannelId, Channel>::iterator it);

    Engine& engine_;
    std::function<double(const std::string&)> lengthOf_;
    mutable std::map<std::string, double> lengths_;  // lengthOf_ is asked once per sound
    // The plays still going, and those over that were not released (they keep their end).
    std::map<ChannelId, Channel> channels_;
    std::vector<ChannelId> going_;  // the plays neither completed nor stopped, oldest first
    std::vector<std::string> plays_;
    ChannelId next_ = 1;
    double volume_ = 1;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

class HeadlessVibration : public Vibration {
  public:
    explicit HeadlessVibration(bool supported = true) : supported_(supported) {}
    bool supported() const override { return supported_; }
    void vibrate(int ms) override { requests_.push_back(ms); }
    std::vector<int> drain() { return std::exchange(requests_, {}); }

  private:
    bool supported_;
    std::vector<int> requests_;
};

}  // namespace tenring
