#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TestTree.h"
#include "engine/Absent.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

// One tick: events, then frame tasks, then timelines, then tweens. Each step writes down what the
// steps after it have not done yet.
TEST(Engine, OneTickDeliversEventsThenRunsTasksThenTimelinesThenTweens) {
    Engine engine;
    Names order;
    auto counter = engine.stage().addChild(test::box("brojac1", 0, 0, 100, 10));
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
    EXPECT_DOUBLE_EQ(counter->x, 1);  // the tween moved last
    order.clear();
    engine.tick();
    EXPECT_EQ(order, (Names{"posted by a task", "tasks at frame 2"}));
}

// The timelines that play on the stage advance once a tick in the tree's order, whatever order
// they started in; one started by a frame's action first moves on the next tick; stopped ones and
// ones off the stage stay where they are.
TEST(Engine, PlayingTimelinesAdvanceInTreeOrderAndOnlyOnTheStage) {
    Engine engine;
    Names order;
    auto def = std::make_shared<TimelineDef>();
    def->totalFrames = 50;
    auto animated = [&](DisplayObject& parent, const std::string& name) {
        auto o = parent.addChild(test::box(name, 0, 0, 10, 10));
        o->className = "Anim";
        o->timeline = std::make_unique<Timeline>(*o, def, &engine);
        return o;
    };
    auto a = animated(engine.stage(), "a");
    auto a1 = animated(*a, "a1");
    auto b = animated(engine.stage(), "b");
    auto late = animated(engine.stage(), "late");
    auto parked = std::make_shared<DisplayObject>("parked");
    auto off = animated(*parked, "off");
    for (auto* o : {b.get(), off.get(), a1.get(), a.get()}) o->timeline->play();
    engine.bindFrameAction("Anim", 2, "note", [&](DisplayObject& o) {
        order.push_back(o.name);
        if (o.name == "a1") late->timeline->play();
    });
    engine.tick();
    EXPECT_EQ(order, (Names{"a", "a1", "b"}));
    EXPECT_EQ(late->timeline->currentFrame(), 1);
    EXPECT_EQ(off->timeline->currentFrame(), 1);
    engine.tick();
    EXPECT_EQ(late->timeline->currentFrame(), 2);
    EXPECT_EQ(a->timeline->currentFrame(), 3);

    // Moved: the order follows the tree. Stopped, played again, or taken off: as the tree says.
    engine.stage().addChild(a);  // now after b and late
    a1->timeline->stop();
    b->timeline->stop();
    b->timeline->play();
    engine.stage().addChild(parked);
    engine.stage().removeChild(late.get());
    order.clear();
    engine.bindFrameAction("Anim", 4, "note", [&](DisplayObject& o) { order.push_back(o.name); });
    engine.tick();
    EXPECT_EQ(order, (Names{"b", "a", "off"}));  // b and a reach frame 4, off frame 2
    EXPECT_EQ(a1->timeline->currentFrame(), 3);
    EXPECT_EQ(late->timeline->currentFrame(), 2);
}

TEST(Engine, TheGameClockAdvancesOneSixtiethOfASecondPerTick) {
    Engine engine;
    EXPECT_EQ(engine.nowMs(), 0);
    for (int i = 0; i < 3 * kFramesPerSecond; ++i) engine.tick();
    EXPECT_EQ(engine.frame(), 180u);
    EXPECT_NEAR(engine.nowMs(), 3000, 1e-9);
}

TEST(Engine, AnEventThatMeetsAnAbsentObjectStopsThereAndTheNextEventsStillCome) {
    Engine engine;
    Names ran;
    engine.post([&] {
        ran.push_back("first step");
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
        differs |= va != c.random().uniform();
    }
    EXPECT_TRUE(differs);
}

TEST(Engine, QueuedDrawsComeFirstThenTheSeededGeneratorGoesOn) {
    Engine scripted(3), plain(3);
    scripted.random().queue({0.25, 0.5});
    EXPECT_EQ(scripted.random().uniform(), 0.25);
    EXPECT_EQ(scripted.random().uniform(), 0.5);
    EXPECT_EQ(scripted.random().uniform(), plain.random().uniform());
}

}  // namespace
}  // namespace tenring
