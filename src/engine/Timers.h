#pragma once
#include <functional>
#include <vector>

namespace tenring {

using TimerId = int;

// Repeating timers on the game clock. A started timer first ticks one period after its start.
class Timers {
  public:
    TimerId create(double periodMs, std::function<void()> onTick);
    void start(TimerId id, double nowMs);
    void stop(TimerId id);
    bool running(TimerId id) const;
    void destroy(TimerId id);
    // Calls post(tick) for every tick due by nowMs, oldest first.
    void collectDue(double nowMs, const std::function<void(std::function<void()>)>& post);

  private:
    struct Timer {
        TimerId id;
        double period;
        double next;
        bool running;
        std::function<void()> onTick;
    };
    Timer* get(TimerId id);
    const Timer* get(TimerId id) const;
    std::vector<Timer> timers_;
    TimerId nextId_ = 1;
};

}  // namespace tenring
