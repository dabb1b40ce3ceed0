/*
 * Checks when timer ticks fall due and how they reach the frame loop. Most tests start timers on
 * an Engine and count or order their ticks while engine.tick() moves time on by one frame. One
 * test drives Timers alone, giving collectDue a time and a function that stores the due ticks to
 * be run afterwards.
 */
#include "engine/Timers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

TEST(Timers, A100MsTimerTicksTenTimesASecondOfFrames) {
    Engine engine;
    int ticks = 0;
    const TimerId id = engine.timers().create(100, [&] { ++ticks; });
    engine.timers().start(id, engine.nowMs());
    std::vector<uint64_t> tickFrames;
    for (int f = 0; f < kFramesPerSecond; ++f) {
        const int before = ticks;
        engine.tick();
        if (ticks != before) tickFrames.push_back(engine.frame());
    }
    EXPECT_EQ(ticks, 10);
    // 100 ms is six frames of 1/60 s: the first tick comes on the sixth frame.
    ASSERT_FALSE(tickFrames.empty());
    EXPECT_EQ(tickFrames.front(), 6u);
    // The tenth tick is due at 1000 ms, exactly on the loop's last frame, so a rounding error that
    // made it one frame late would leave only nine.
    EXPECT_EQ(tickFrames.back(), 60u);
}

TEST(Timers, AStoppedTimerStaysQuietAndARestartWaitsAFullPeriod) {
    Engine engine;
    int ticks = 0;
    const TimerId id = engine.timers().create(100, [&] { ++ticks; });
    engine.timers().start(id, engine.nowMs());
    // Twelve frames are 200 ms, two full periods.
    for (int f = 0; f < 12; ++f) engine.tick();
    EXPECT_EQ(ticks, 2);
    engine.timers().stop(id);
    EXPECT_FALSE(engine.timers().running(id));
    // A second of frames would bring ten more ticks if the timer were still running.
    for (int f = 0; f < 60; ++f) engine.tick();
    EXPECT_EQ(ticks, 2);
    // The period counts from this moment: five frames, about 83 ms, bring nothing and the sixth
    // completes the 100 ms.
    engine.timers().start(id, engine.nowMs());
    engine.timers().start(id, engine.nowMs());  // starting a running timer changes nothing
    for (int f = 0; f < 5; ++f) engine.tick();
    EXPECT_EQ(ticks, 2);
    engine.tick();
    EXPECT_EQ(ticks, 3);
}

TEST(Timers, TicksComeBetweenFramesBeforeTheFrameTasks) {
    Engine engine;
    Names order;
    engine.setFrameTasks([&] { order.push_back("tasks"); });
    // A period of one frame makes one tick due in each frame.
    const TimerId id = engine.timers().create(kFrameMs, [&] { order.push_back("tick"); });
    engine.timers().start(id, engine.nowMs());
    engine.tick();
    engine.tick();
    EXPECT_EQ(order, (Names{"tick", "tasks", "tick", "tasks"}));
}

TEST(Timers, SeveralDueTicksAreDeliveredOneAtATimeOldestFirst) {
    Timers timers;
    Names ran;
    const TimerId slow = timers.create(30, [&] { ran.push_back("slow"); });
    const TimerId fast = timers.create(20, [&] { ran.push_back("fast"); });
    timers.start(slow, 0);
    timers.start(fast, 0);
    std::vector<std::function<void()>> posted;
    // One call at 60 hands over each tick missed since 0, three of fast and two of slow, not just
    // one per timer.
    timers.collectDue(60, [&](std::function<void()> e) { posted.push_back(std::move(e)); });
    for (auto& e : posted) e();
    // fast at 20, 40, 60; slow at 30, 60 (ties keep creation order)
    EXPECT_EQ(ran, (Names{"fast", "slow", "fast", "slow", "fast"}));
}

TEST(Timers, ATickThatStopsAnotherTimerDropsThatTimersPendingTick) {
    Engine engine;
    Names ran;
    // Captured by reference, because its id exists only after the first timer is created; it must
    // be set before any tick runs.
    TimerId second = 0;
    const TimerId first = engine.timers().create(100, [&] {
        ran.push_back("first");
        engine.timers().stop(second);
    });
    second = engine.timers().create(100, [&] { ran.push_back("second"); });
    engine.timers().start(first, 0);
    engine.timers().start(second, 0);
    // Both timers fall due together at 100 ms, and the first, created earlier, runs first. Its
    // stop must drop the second's tick although that is already due.
    for (int f = 0; f < 12; ++f) engine.tick();
    EXPECT_EQ(ran, (Names{"first", "first"}));
}

}  // namespace
}  // namespace tenring
