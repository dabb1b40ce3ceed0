/*
 * Derives a sound's position from the times callers pass in, so nothing has to tick between calls.
 */
#include "engine/ChannelClock.h"

#include <algorithm>
#include <cmath>

namespace tenring {

ChannelClock::ChannelClock(double startMs, double lengthMs, int loops, double nowMs)
    : start_(std::max(startMs, 0.0)),
      length_(std::max(lengthMs, 0.0)),
      startedAt_(nowMs),
      loops_(std::max(loops, 0)) {}

bool ChannelClock::ended(double now) const {
    if (stopped_) return false;
    return span() <= 0 || now - startedAt_ >= span() * (loops_ + 1);
}

double ChannelClock::position(double now) const {
    if (stopped_) return start_;  // the position kept at the stop
    if (ended(now)) return length_;
    return start_ + std::fmod(now - startedAt_, span());
}

int ChannelClock::loopsLeft(double now) const {
    if (stopped_ || ended(now)) return 0;
    // ended has ruled out an empty span, so the division holds. From 200 to 1000 with 2 loops, 900
    // ms in: floor(900 / 800) is 1, so 1 loop is left.
    return loops_ - int(std::floor((now - startedAt_) / span()));
}

void ChannelClock::stop(double now) {
    if (stopped_) return;
    // Kept as the start of a span that never runs.
    start_ = position(now);
    // Set only after position has run, which would otherwise return the old start.
    stopped_ = true;
}

}  // namespace tenring
