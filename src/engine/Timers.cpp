/*
 * Keeps repeating timers in creation order and hands out their due ticks. Time comes from the
 * caller. A posted tick holds the timer's id and looks it up when run, so one whose timer has been
 * destroyed does nothing; it also holds this object, which must outlive it.
 */
#include "engine/Timers.h"

#include <algorithm>

namespace tenring {

TimerId Timers::create(double periodMs, std::function<void()> onTick) {
    // The 1 ms floor keeps the catch-up loop in collectDue() moving forward.
    timers_.push_back({nextId_, std::max(periodMs, 1.0), 0, false, std::move(onTick)});
    return nextId_++;
}

Timers::Timer* Timers::get(TimerId id) {
    for (auto& t : timers_)
        if (t.id == id) return &t;
    return nullptr;
}

const Timers::Timer* Timers::get(TimerId id) const {
    for (const auto& t : timers_)
        if (t.id == id) return &t;
    return nullptr;
}

void Timers::start(TimerId id, double nowMs) {
    // Starting a running timer leaves its next tick where it was.
    if (auto* t = get(id); t && !t->running) {
        t->running = true;
        t->next = nowMs + t->period;
    }
}

void Timers::stop(TimerId id) {
    if (auto* t = get(id)) t->running = false;
}

bool Timers::running(TimerId id) const {
    const auto* t = get(id);
    return t && t->running;
}

void Timers::destroy(TimerId id) {
    std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

void Timers::collectDue(double nowMs, const std::function<void(std::function<void()>)>& post) {
    // Merge the due ticks of all timers in time order (ties by creation).
    struct Due {
        double at;
        TimerId id;
    };
    std::vector<Due> due;
    for (auto& t : timers_) {
        // Each tick missed is queued: period 100 started at 0 and collected at 350 gives 100, 200
        // and 300, with 400 next.
        while (t.running && t.next <= nowMs + 1e-9) {
            due.push_back({t.next, t.id});
            t.next += t.period;
        }
    }
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    for (const auto& d : due) {
        const TimerId id = d.id;
        // A tick delivered after its timer was stopped is dropped.
        post([this, id] {
            if (auto* t = get(id); t && t->running) {
                // Runs a copy, since the callback may destroy its timer or create one and so move
                // the vector's elements.
                auto fn = t->onTick;
                fn();
            }
        });
    }
}

}  // namespace tenring
