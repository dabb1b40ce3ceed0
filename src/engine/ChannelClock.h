#pragma once

namespace tenring {

// Where a play of a sound stands by the clock: `length` ms of sound played from `start`, looping
// back to `start` `loops` times. Every sound backend reads its channels through this one rule:
//   span = length - start     clock since the play            ->  playing  position
//   span <= 0                 any                             ->  ended    length
//     (a start past the end, or a sound of unknown length: there is nothing to play)
//   span > 0                  elapsed < span * (loops + 1)    ->  yes      start + elapsed mod span
//   span > 0                  elapsed >= span * (loops + 1)   ->  ended    length
//   stopped                   any                             ->  no       where it stood at the stop
class ChannelClock {
  public:
    ChannelClock() = default;
    ChannelClock(double startMs, double lengthMs, int loops, double nowMs);

    double length() const { return length_; }
    bool stopped() const { return stopped_; }
    // Whether the last loop ran out by the clock: the moment of a play's completion. A stopped
    // play never ends (it reports no completion, and keeps the position of its stop).
    bool ended(double nowMs) const;
    // Whether nothing more can happen to this play: stopped, or ended.
    bool over(double nowMs) const { return stopped_ || ended(nowMs); }
    double position(double nowMs) const;
    // How many times a play still going loops back to its start after the pass it is in.
    int loopsLeft(double nowMs) const;
    // Keeps the position of this moment; stopping a stopped play does nothing.
    void stop(double nowMs);

  private:
    double span() const { return length_ - start_; }

    double start_ = 0, length_ = 0, startedAt_ = 0;
    int loops_ = 0;
    bool stopped_ = false;
};

}  // namespace tenring
