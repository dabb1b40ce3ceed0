#pragma once
// The game's stores with a stopwatch around every call the game makes of them: the wall time the
// main thread spends saving (a commit's wait for the disk included), and the rows written since
// the last look, for the benches that put a frame's save beside a bare commit of the same rows.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/KeyValueStore.h"

namespace tenring::bench {

class TimedStores : public StoreOpener {
  public:
    explicit TimedStores(StoreOpener& inner) : inner_(inner) {}

    KeyValueStore& open(const std::string& name) override {
        Stopwatch s(*this);
        auto& slot = stores_[name];
        if (!slot) slot = std::make_unique<Store>(*this, inner_.open(name));
        return *slot;
    }
    void beginStep() override {
        Stopwatch s(*this);
        inner_.beginStep();
    }
    void endStep() override {
        Stopwatch s(*this);
        inner_.endStep();
    }

    // The time spent in the stores since the last take, in ns.
    double takeNs() { return std::exchange(ns_, 0.0); }
    // The rows written or removed since the last take (nullopt: removed), the last value of each.
    std::map<std::string, std::optional<StoredValue>> takeRows() {
        return std::exchange(rows_, {});
    }

  private:
    using Clock = std::chrono::steady_clock;
    // Nested calls (a flush inside a step) are timed once, by the outermost.
    struct Stopwatch {
        TimedStores& t;
        Clock::time_point start = Clock::now();
        explicit Stopwatch(TimedStores& owner) : t(owner) { ++t.depth_; }
        ~Stopwatch() {
            if (--t.depth_ == 0)
                t.ns_ += std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        }
    };
    class Store : public KeyValueStore {
      public:
        Store(TimedStores& owner, KeyValueStore& inner) : t_(owner), inner_(inner) {}
        std::optional<StoredValue> read(const std::string& key) override {
            Stopwatch s(t_);
            return inner_.read(key);
        }
        std::optional<StoredValue> readKept(const std::string& key) override {
            Stopwatch s(t_);
            return inner_.readKept(key);
        }
        void write(const std::string& key, const StoredValue& value) override {
            {
                Stopwatch s(t_);
                inner_.write(key, value);
            }
            t_.rows_[key] = value;
        }
        void remove(const std::string& key) override {
            {
                Stopwatch s(t_);
                inner_.remove(key);
            }
            t_.rows_[key] = std::nullopt;
        }
        bool flush() override {
            Stopwatch s(t_);
            return inner_.flush();
        }
        std::vector<std::string> keys() override {
            Stopwatch s(t_);
            return inner_.keys();
        }
        void keepAside(const std::string& key) override {
            Stopwatch s(t_);
            inner_.keepAside(key);
        }

      private:
        TimedStores& t_;
        KeyValueStore& inner_;
    };

    StoreOpener& inner_;
    std::map<std::string, std::unique_ptr<Store>> stores_;
    double ns_ = 0;
    int depth_ = 0;
    std::map<std::string, std::optional<StoredValue>> rows_;
};

}  // namespace tenring::bench
