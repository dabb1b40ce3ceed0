#include "platform/headless/HeadlessSound.h"

#include <cmath>

#include "engine/Engine.h"

namespace tenring {

namespace {
std::string formatMs(double ms) {
    if (ms == std::floor(ms) && std::fabs(ms) < 1e15)
        return std::to_string(static_cast<long long>(ms));
    return std::to_string(ms);
}
}  // namespace

HeadlessSound::HeadlessSound(Engine& engine, std::function<double(const std::string&)> lengthOf)
    : engine_(engine), lengthOf_(std::move(lengthOf)) {
    // The engine keeps its event sources: this one does nothing once the sound is gone.
    engine_.addEventSource([this, alive = std::weak_ptr<int>(alive_)](double now) {
        if (!alive.expired()) update(now);
    });
}

double HeadlessSound::lengthMs(const std::string& name) const {
    if (!lengthOf_) return 0;
    auto it = lengths_.find(name);
    if (it == lengths_.end()) it = lengths_.emplace(name, lengthOf_(name)).first;
    return it->second;
}

ChannelId HeadlessSound::play(const std::string& name, double startMs, int loops) {
    plays_.push_back(startMs > 0 ? name + "@" + formatMs(startMs) : name);
    const ChannelId id = next_++;
    Channel& c = channels_[id];
    c.sound = name;
    c.clock = ChannelClock(startMs, lengthMs(name), loops, engine_.nowMs());
    going_.push_back(id);
    return id;
}

double HeadlessSound::position(ChannelId ch) const {
    auto it = channels_.find(ch);
    return it == channels_.end() ? 0 : it->second.clock.position(engine_.nowMs());
}

bool HeadlessSound::playing(ChannelId ch) const {
    auto it = channels_.find(ch);
    if (it == channels_.end()) return false;
    const Channel& c = it->second;
    return !c.clock.stopped() && !c.completed && !c.clock.ended(engine_.nowMs());
}

std::string HeadlessSound::soundOf(ChannelId ch) const {
    auto it = channels_.find(ch);
    return it == channels_.end() ? std::string() : it->second.sound;
}

void HeadlessSound::stop(ChannelId ch) {
    auto it = channels_.find(ch);
    if (it == channels_.end() || it->second.completed) return;
    it->second.clock.stop(engine_.nowMs());
    it->second.onComplete = nullptr;
    forgetIfDone(it);
}

void HeadlessSound::release(ChannelId ch) {
    auto it = channels_.find(ch);
    if (it == channels_.end()) return;
    it->second.released = true;
    forgetIfDone(it);
}

void HeadlessSound::forgetIfDone(std::map<ChannelId, Channel>::iterator it) {
    const Channel& c = it->second;
    // A play that ended by the clock but is not completed yet waits for update to post its end.
    if (c.released && (c.completed || c.clock.stopped())) channels_.erase(it);
}

void HeadlessSound::onComplete(ChannelId ch, std::function<void()> fn) {
    if (auto it = channels_.find(ch); it != channels_.end()) it->second.onComplete = std::move(fn);
}

// Only the plays still going are looked at, oldest first, so a long run's frame does not grow
// with every sound it ever played.
void HeadlessSound::update(double now) {
    std::erase_if(going_, [&](ChannelId id) {
        auto it = channels_.find(id);
        if (it == channels_.end()) return true;  // stopped and forgotten
        Channel& c = it->second;
        if (!c.clock.over(now)) return false;
        if (!c.clock.stopped()) {
            c.completed = true;
            if (c.onComplete) engine_.post(std::exchange(c.onComplete, nullptr));
        }
        forgetIfDone(it);
        return true;
    });
}

}  // namespace tenring
