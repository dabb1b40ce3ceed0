#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../support/TestTree.h"
#include "engine/Engine.h"

namespace tenring {
namespace {

TEST(Tween, BackEaseOutStartsAtZeroEndsAtOneAndOvershootsOnTheWay) {
    EXPECT_DOUBLE_EQ(easeValue(Ease::BackOut, 0), 0);
    EXPECT_DOUBLE_EQ(easeValue(Ease::BackOut, 1), 1);
    double peak = 0;
    for (int i = 1; i < 100; ++i) peak = std::max(peak, easeValue(Ease::BackOut, i / 100.0));
    EXPECT_GT(peak, 1.09);  // the usual overshoot of about ten percent
    EXPECT_LT(peak, 1.11);
    EXPECT_DOUBLE_EQ(easeValue(Ease::Linear, 0.25), 0.25);
}

// A 100-unit-wide plate whose width grows from 0 to 200 in one second, frame by frame.
TEST(Tween, AWidthTweenSetsTheStartAtOnceOvershootsAndEndsExactlyOnTime) {
    Engine engine;
    auto plate = engine.stage().addChild(test::box("plate", 0, 0, 100, 50));
    engine.tweens().start(plate, TweenProp::Width, 0, 200, 1.0, Ease::BackOut);
    EXPECT_DOUBLE_EQ(plate->width(), 0);  // before any frame
    EXPECT_DOUBLE_EQ(plate->height(), 50);
    double widest = 0;
    int frames = 0;
    while (engine.tweens().active() > 0 && frames < 200) {
        engine.tick();
        ++frames;
        if (engine.tweens().active() > 0) widest = std::max(widest, plate->width());
    }
    EXPECT_EQ(frames, kFramesPerSecond);
    EXPECT_DOUBLE_EQ(plate->width(), 200);
    EXPECT_GT(widest, 210);
    engine.tick();
    EXPECT_DOUBLE_EQ(plate->width(), 200);  // stays at the end
}

TEST(Tween, HalfWayALinearTweenIsHalfWay) {
    Tweens tweens;
    auto o = test::box("o", 0, 0, 10, 10);
    tweens.start(o, TweenProp::X, 100, 300, 2.0, Ease::Linear);
    EXPECT_DOUBLE_EQ(o->x, 100);
    tweens.advance(1.0);
    EXPECT_DOUBLE_EQ(o->x, 200);
    tweens.advance(5.0);  // past the end: the exact end value
    EXPECT_DOUBLE_EQ(o->x, 300);
    EXPECT_EQ(tweens.active(), 0u);
}

TEST(Tween, ZeroSecondsGoesStraightToTheEnd) {
    Tweens tweens;
    auto o = test::box("o", 0, 0, 10, 10);
    tweens.start(o, TweenProp::Height, 5, 30, 0);
    EXPECT_DOUBLE_EQ(o->height(), 5);
    tweens.advance(1.0 / 60);
    EXPECT_DOUBLE_EQ(o->height(), 30);
    EXPECT_EQ(tweens.active(), 0u);
}

TEST(Tween, ATweenOfADiscardedObjectEndsQuietly) {
    Tweens tweens;
    auto o = test::box("bottle", 0, 0, 10, 10);
    auto other = test::box("can", 0, 0, 10, 10);
    tweens.start(o, TweenProp::Width, 10, 40, 1.0);
    tweens.start(other, TweenProp::Width, 10, 40, 1.0);
    o.reset();  // its screen went away
    tweens.advance(0.5);
    EXPECT_EQ(tweens.active(), 1u);
    EXPECT_GT(other->width(), 10);
}

// A plate hit again while it still grows: the second tween takes over from its own first value and
// its end is where the plate stays; other properties and other objects tween on beside it.
TEST(Tween, StartingATweenOfAPropertyThatIsTweeningReplacesTheRunningOne) {
    Tweens tweens;
    auto plate = test::box("plate", 0, 0, 100, 50);
    auto other = test::box("other", 0, 0, 100, 50);
    tweens.start(plate, TweenProp::Width, 0, 200, 1.0, Ease::Linear);
    tweens.start(plate, TweenProp::Y, 0, 100, 1.0, Ease::Linear);
    tweens.start(other, TweenProp::Width, 0, 200, 1.0, Ease::Linear);
    tweens.advance(0.5);
    EXPECT_DOUBLE_EQ(plate->width(), 100);

    tweens.start(plate, TweenProp::Width, 50, 60, 0.25, Ease::Linear);
    EXPECT_DOUBLE_EQ(plate->width(), 50) << "the new first value at once";
    EXPECT_EQ(tweens.active(), 3u);
    tweens.advance(0.25);
    EXPECT_DOUBLE_EQ(plate->width(), 60);
    tweens.advance(1.0);
    EXPECT_DOUBLE_EQ(plate->width(), 60) << "the replaced tween's end never comes";
    EXPECT_DOUBLE_EQ(plate->y, 100);
    EXPECT_DOUBLE_EQ(other->width(), 200);
    EXPECT_EQ(tweens.active(), 0u);

    // A width and a horizontal scale write the same field: one replaces the other.
    tweens.start(plate, TweenProp::ScaleX, 1, 3, 1.0, Ease::Linear);
    tweens.start(plate, TweenProp::Width, 100, 100, 1.0, Ease::Linear);
    EXPECT_EQ(tweens.active(), 1u);
    tweens.advance(2.0);
    EXPECT_DOUBLE_EQ(plate->width(), 100);
}

}  // namespace
}  // namespace tenring
