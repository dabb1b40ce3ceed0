/*
 * Drives an Engine tick by tick to check the order of work inside a tick, a game clock fed by
 * ticks alone, event callbacks that fail without harming their neighbours, and random draws that a
 * seed or a queue makes repeatable. Each test builds its own Engine, so nothing carries over
 * between them.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TestTree.h"
#include "platform/Absent.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

// One tick: events, then frame tasks, then timelines, then tweens. Each step writes down what the
// steps after it have not done yet.
TEST(Engine, OneTickDeliversEventsThenRunsTasksThenTimelinesThenTweens) {
    Engine engine;
    Names order;
    auto counter = engine.stage().addChild(test::box("brojac1", 0, 0, 100, 10));
    // The class name ties this object to the action bound to "Counter" below.
    counter->className = "Counter";
    auto def = std::make_shared<TimelineDef>();
    def->totalFrames = 5;
    counter->timeline = std::make_unique<Timeline>(*counter, def, &engine);
    counter->timeline->play();
    engine.bindFrameAction("Counter", 2, "cue", [&](DisplayObject& o) {
        order.push_back("timeline frame " + std::to_string(o.timeline->currentFrame()) + ", x " +
                        std::to_string(int(o.x)));
    });
    engine.tweens().start(counter, TweenProp::X, 0, 60, 1.0, Ease::Linear);
    engine.setFrameTasks([&] {
        order.push_back("tasks at frame " + std::to_string(counter->timeline->currentFrame()));
        // An event posted by a task waits for the next tick.
        engine.post([&] { order.push_back("posted by a task"); });
    });
    engine.post([&] {
        order.push_back("event at frame " + std::to_string(counter->timeline->currentFrame()));
    });
    engine.tick();
    EXPECT_EQ(order, (Names{"event at frame 1", "tasks at frame 1", "timeline frame 2, x 0"}));
    // 60 units in 1 second is 60 ticks, so one linear tick moves x by 60 / 60 = 1.
    EXPECT_DOUBLE_EQ(counter->x, 1);  // the tween moved last
    order.clear();
    engine.tick();
    // The tasks still see frame 2 because the timeline steps on after them, and the action for
    // frame 2 does not run again.
    EXPECT_EQ(order, (Names{"posted by a task", "tasks at frame 2"}));
}

TEST(Engine, TheGameClockAdvancesOneSixtiethOfASecondPerTick) {
    Engine engine;
    EXPECT_EQ(engine.nowMs(), 0);
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) engine.tick();
    EXPECT_EQ(engine.frame(), 180u);
    // 1000 / 60 ms has no exact binary form, hence the tolerance.
    EXPECT_NEAR(engine.nowMs(), 3000, 1e-9);
}

TEST(Engine, AnEventThatMeetsAnAbsentObjectStopsThereAndTheNextEventsStillCome) {
    Engine engine;
    Names ran;
    engine.post([&] {
        ran.push_back("first step");
        // The throw ends this callback alone: tick() itself must return normally.
        throw Absent("rew1");
        ran.push_back("never");
    });
    engine.post([&] { ran.push_back("next event"); });
    engine.tick();
    EXPECT_EQ(ran, (Names{"first step", "next event"}));
}

TEST(Engine, TheSameSeedGivesTheSameDrawsInZeroToOne) {
    Engine a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const double va = a.random().uniform();
        EXPECT_EQ(va, b.random().uniform());
        EXPECT_GE(va, 0);
        EXPECT_LT(va, 1);
        // Two seeds may agree on a single draw, so one difference in the 100 is enough.
        differs |= va != c.random().uniform();
    }
    EXPECT_TRUE(differs);
}

TEST(Engine, QueuedDrawsComeFirstThenTheSeededGeneratorGoesOn) {
    Engine scripted(3), plain(3);
    scripted.random().queue({0.25, 0.5});
    EXPECT_EQ(scripted.random().uniform(), 0.25);
    EXPECT_EQ(scripted.random().uniform(), 0.5);
    // Queued values use up none of the seeded sequence: the third draw here equals the plain
    // engine's first.
    EXPECT_EQ(scripted.random().uniform(), plain.random().uniform());
}

}  // namespace
}  // namespace tenring
