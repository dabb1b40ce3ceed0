#pragma once
#include <algorithm>

namespace tenring {

// The fixed-timestep accumulator: real time in, whole game steps out. After a stall (a dragged
// window, a breakpoint) at most `maxSteps` run and the rest is dropped, so the game slows down for
// a moment instead of racing to catch up.
class FixedStep {
  public:
    explicit FixedStep(double stepSeconds, int maxSteps = 5)
        : step_(stepSeconds), maxSteps_(maxSteps) {}

    // Time passed since the last call; returns how many steps to run now.
    int advance(double seconds) {
        acc_ = std::min(acc_ + std::max(seconds, 0.0), step_ * maxSteps_);
        int n = 0;
        // A hair of slack keeps a 60 Hz display from alternating 0 and 2 steps on timer jitter.
        while (acc_ + step_ * 1e-3 >= step_ && n < maxSteps_) {
            acc_ = std::max(acc_ - step_, 0.0);
            ++n;
        }
        return n;
    }
    // Time until the next step is due.
    double untilNext() const { return std::max(step_ - acc_, 0.0); }

  private:
    double step_;
    int maxSteps_;
    double acc_ = 0;
};

}  // namespace tenring
