#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace tenring {

// Uniform numbers in [0, 1) from a seedable generator; scripted values can be queued in front.
// The same seed gives the same numbers with every standard library: the engine's output is fixed
// by the standard, and a draw is its top 53 bits over 2^53 (the distributions of <random> are
// not fixed and differ between libraries).
class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void reseed(uint64_t seed) { gen_.seed(seed); }
    void queue(const std::vector<double>& values) {
        queued_.insert(queued_.end(), values.begin(), values.end());
    }
    // The generator's whole state, values queued in front included, as text; restore() takes it
    // back (false, nothing changed, for a text that is no such state).
    std::string state() const;
    bool restore(const std::string& text);
    double uniform() {
        if (!queued_.empty()) {
            double v = queued_.front();
            queued_.pop_front();
            return v;
        }
        return double(gen_() >> 11) * 0x1.0p-53;
    }

  private:
    std::mt19937_64 gen_;
    std::deque<double> queued_;
};

}  // namespace tenring
