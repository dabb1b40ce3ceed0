#include "platform/headless/HeadlessSound.h"

#include <cmath>

#include "platform/Engine.h"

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
    Channel c{name,
              std::max(startMs, 0.0),
              lengthMs(name),
              engine_.nowMs(),
              std::max(loops, 0),
              false,
              false,
              nullptr};
    // A start past the end of the sound plays nothing and ends at once.
    const ChannelId id = next_++;
    channels_[id] = std::move(c);
    return id;
}

bool HeadlessSound::ended(const Channel& c, double now) const {
    if (c.length <= 0) return false;
    const double span = c.length - c.start;
    if (span <= 0) return true;
    return now - c.startedAt >= span * (c.loops + 1);
}

double HeadlessSound::position(ChannelId ch) const {
    auto it = channels_.find(ch);
    if (it == channels_.end()) return 0;
    const Channel& c = it->second;
    if (c.stopped) return c.start;  // the position kept at the stop
    const double now = engine_.nowMs();
    const double elapsed = now - c.startedAt;
    if (c.length <= 0) return c.start + elapsed;
    const double span = c.length - c.start;
    if (span <= 0 || ended(c, now)) return c.length;
    return c.start + std::fmod(elapsed, span);
}

bool HeadlessSound::playing(ChannelId ch) const {
    auto it = channels_.find(ch);
    if (it == channels_.end()) return false;
    return !it->second.stopped && !it->second.completed && !ended(it->second, engine_.nowMs());
}

std::string HeadlessSound::soundOf(ChannelId ch) const {
    auto it = channels_.find(ch);
    return it == channels_.end() ? std::string() : it->second.sound;
}

void HeadlessSound::stop(ChannelId ch) {
    auto it = channels_.find(ch);
    if (it == channels_.end() || it->second.stopped || it->second.completed) return;
    Channel& c = it->second;
    // Keep the position at the moment of the stop: store it as the start of a zero-length span.
    const double pos = position(ch);
    c.stopped = true;
    c.start = pos;
    c.onComplete = nullptr;
}

void HeadlessSound::onComplete(ChannelId ch, std::function<void()> fn) {
    if (auto it = channels_.find(ch); it != channels_.end()) it->second.onComplete = std::move(fn);
}

void HeadlessSound::update(double now) {
    for (auto& [id, c] : channels_) {
        if (c.stopped || c.completed || !ended(c, now)) continue;
        c.completed = true;
        if (c.onComplete) engine_.post(std::exchange(c.onComplete, nullptr));
    }
}

}  // namespace tenring
