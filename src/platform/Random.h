#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace tenring {

// Uniform numbers in [0, 1) from a seedable generator; scripted values can be queued in front.
class Random {
  public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void reseed(uint64_t seed) { gen_.seed(seed); }
    void queue(const std::vector<double>& values) {
        queued_.insert(queued_.end(), values.begin(), values.end());
    }
    double uniform() {
        if (!queued_.empty()) {
            double v = queued_.front();
            queued_.pop_front();
            return v;
        }
        return std::uniform_real_distribution<double>(0.0, 1.0)(gen_);
    }

  private:
    std::mt19937_64 gen_;
    std::deque<double> queued_;
};

}  // namespace tenring
