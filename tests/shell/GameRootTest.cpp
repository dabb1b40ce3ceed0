#include "shell/GameRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Absent.h"
#include "engine/Engine.h"
#include "engine/Layout.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

// Two screens and a shared options panel: small enough to see each rule on its own.
const char* kLayout = R"({
  "symbols": {
    "Button": { "shapes": [ { "type": "rect", "x": -50, "y": -50, "w": 100, "h": 100 } ] },
    "SplitButton": { "children": [
      { "name": "left", "shapes": [ { "type": "rect", "x": -50, "y": -50, "w": 50, "h": 100 } ] },
      { "name": "right", "shapes": [ { "type": "rect", "x": 0, "y": -50, "w": 50, "h": 100 } ] }
    ] },
    "Counter": { "class": "Counter", "timeline": { "frames": 3, "autoplay": true } },
    "OptionsPanel": { "x": 1000, "y": 100, "children": [
      { "name": "Mmenu1", "symbol": "Button" }
    ] }
  },
  "screens": {
    "launch": { "children": [
      { "name": "play1", "symbol": "Button", "x": 600, "y": 400 },
      { "name": "split", "symbol": "SplitButton", "x": 200, "y": 200 }
    ] },
    "gmenu": { "shared": [ "menu99" ], "children": [
      { "name": "stage1", "symbol": "Button", "x": 300, "y": 300 },
      { "name": "start2", "symbol": "Button", "x": 500, "y": 300 }
    ] },
    "lev2": { "shared": [ "menu99" ], "children": [
      { "name": "mcPlayer", "symbol": "Button", "x": 100, "y": 100 }
    ] },
    "w1": { "children": [] },
    "kateg1": { "children": [
      { "name": "brojac1", "symbol": "Counter" },
      { "name": "brojac2", "symbol": "Counter" }
    ] }
  }
})";

struct Rig {
    Engine engine;
    LayoutLibrary layouts;
    std::unique_ptr<GameRoot> root;
    Names log;

    Rig() {
        layouts.loadText(kLayout, "fixture.json");
        layouts.resolve();
        root = std::make_unique<GameRoot>(engine, layouts);
        root->addShared("menu99", "OptionsPanel");
        for (const char* label : {"gmenu", "lev2", "w1", "kateg1"}) {
            root->registerScreen(label,
                                 [this, label] { log.push_back(std::string(label) + " entry"); });
        }
        root->registerScreen(GameRoot::kLaunch, [this] { log.push_back("launch entry"); });
    }
    void tap(const std::string& path) {
        const Point c = root->obj(path).stageBounds().centre();
        engine.input().pointerDown(c.x, c.y);
        engine.input().pointerUp(c.x, c.y);
    }
    Names take() { return std::exchange(log, {}); }
};

TEST(GameRoot, AJumpRunsTheEntryActionInsideItAndTheCallingHandlerGoesOn) {
    Rig r;
    r.root->jump(GameRoot::kLaunch);
    EXPECT_TRUE(r.root->onLaunch());
    EXPECT_EQ(r.root->screenLabel(), "");
    r.root->wire("play1", PointerEvent::Click, "p1Click", [&r](const PointerInfo&) {
        r.log.push_back("p1Click");
        r.root->jump("gmenu");
        r.log.push_back("after the jump on \"" + r.root->screenLabel() + "\", play1 " +
                        (r.root->find("play1") ? "present" : "absent") + ", stage1 " +
                        (r.root->find("stage1") ? "present" : "absent"));
    });
    std::weak_ptr<DisplayObject> oldPlay = r.root->objPtr("play1");
    r.take();
    r.tap("play1");
    EXPECT_EQ(r.take(), (Names{"p1Click", "gmenu entry",
                               "after the jump on \"gmenu\", play1 absent, stage1 present"}));
    EXPECT_TRUE(oldPlay.expired());  // the old screen's objects, and their handlers with them
    EXPECT_THROW(r.root->obj("play1"), Absent);
}

TEST(GameRoot, EachEntryMakesFreshObjectsSoHandlersDoNotPileUp) {
    Rig r;
    int fired = 0;
    r.root->registerScreen("gmenu", [&] {
        r.root->wire("stage1", PointerEvent::Click, "stage1Click",
                     [&](const PointerInfo&) { ++fired; });
    });
    for (int visit = 0; visit < 3; ++visit) {
        r.root->jump("gmenu");
        r.root->wire("stage1", PointerEvent::Click, "extra" + std::to_string(visit),
                     [](const PointerInfo&) {});
        r.root->jump("w1");
    }
    r.root->jump("gmenu");
    EXPECT_EQ(r.root->obj("stage1").handlers(PointerEvent::Click).names(), (Names{"stage1Click"}));
    r.tap("stage1");
    EXPECT_EQ(fired, 1);
}

TEST(GameRoot, WiringTheSameHandlerOnEveryFrameLeavesOne) {
    Rig r;
    int starts = 0;
    r.root->defineHandler("s2Click", [&](const PointerInfo&) {
        ++starts;
        r.root->jump("lev2");
    });
    r.root->defineTask("unlock", [&r] { r.root->wire("start2", PointerEvent::Click, "s2Click"); });
    r.root->jump("gmenu");
    r.root->addTask("unlock");
    for (int i = 0; i < 10; ++i) r.engine.tick();
    EXPECT_EQ(r.root->obj("start2").handlers(PointerEvent::Click).names(), (Names{"s2Click"}));
    r.tap("start2");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(r.root->screenLabel(), "lev2");
    r.engine.tick();  // the task now meets no start2: it stops there and nothing breaks
    r.root->unwire("mcPlayer", PointerEvent::Click, "s2Click");  // not wired: nothing happens
    EXPECT_TRUE(r.root->obj("mcPlayer").handlers(PointerEvent::Click).empty());
}

TEST(GameRoot, SharedControlsKeepTheirHandlersAndShowOnlyWhereListed) {
    Rig r;
    int menu = 0;
    r.root->jump("gmenu");
    r.root->wire("menu99.Mmenu1", PointerEvent::Click, "Mm1Click",
                 [&](const PointerInfo&) { ++menu; });
    DisplayObject* panel = r.root->find("menu99");
    ASSERT_NE(panel, nullptr);
    r.root->jump("w1");  // the armory does not show the panel
    EXPECT_EQ(r.root->find("menu99"), nullptr);
    EXPECT_EQ(r.root->shared("menu99"), panel);
    r.root->jump("lev2");
    EXPECT_EQ(r.root->find("menu99"), panel);
    EXPECT_EQ(r.root->obj("menu99.Mmenu1").handlers(PointerEvent::Click).names(),
              (Names{"Mm1Click"}));
    r.tap("menu99.Mmenu1");
    EXPECT_EQ(menu, 1);
}

TEST(GameRoot, AnEntryActionThatMeetsAnAbsentObjectStopsThereAndTheJumpStillHappens) {
    Rig r;
    r.root->registerScreen("lev2", [&] {
        r.log.push_back("lev2 entry");
        r.root->obj("mcPlayer").x = 5;
        r.root->obj("finish1").x = 0;  // this screen has no finish panel
        r.log.push_back("never");
    });
    r.root->jump(GameRoot::kLaunch);
    r.root->wire("play1", PointerEvent::Click, "go", [&r](const PointerInfo&) {
        r.root->jump("lev2");
        r.log.push_back("handler goes on");
    });
    r.take();
    r.tap("play1");
    EXPECT_EQ(r.take(), (Names{"lev2 entry", "handler goes on"}));
    EXPECT_EQ(r.root->screenLabel(), "lev2");
    EXPECT_DOUBLE_EQ(r.root->obj("mcPlayer").x, 5);  // done before the stop: stays done
}

TEST(GameRoot, AHandlerThatMeetsAnAbsentObjectStopsButTheControlsOtherHandlersRun) {
    Rig r;
    r.root->jump("gmenu");
    r.root->wire("stage1", PointerEvent::Click, "first", [&r](const PointerInfo&) {
        r.log.push_back("first");
        r.root->obj("rew1").alpha = 0;
        r.log.push_back("never");
    });
    r.root->wire("stage1", PointerEvent::Click, "second",
                 [&r](const PointerInfo&) { r.log.push_back("second"); });
    r.take();
    r.tap("stage1");
    EXPECT_EQ(r.take(), (Names{"first", "second"}));
}

TEST(GameRoot, ATaskThatMeetsAnAbsentObjectRunsAgainEachFrameAndWorksOnceItIsShown) {
    Rig r;
    int runs = 0;
    r.root->defineTask("followMouse", [&] {
        ++runs;
        r.root->obj("mcPlayer").x += 1;
    });
    r.root->defineTask("later", [&r] { r.log.push_back("later"); });
    r.root->jump(GameRoot::kLaunch);
    r.root->addTask("followMouse");
    r.root->addTask("later");
    r.take();
    r.engine.tick();
    r.engine.tick();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(r.take(), (Names{"later", "later"}));
    r.root->jump("lev2");
    const double x0 = r.root->obj("mcPlayer").x;
    r.engine.tick();
    EXPECT_DOUBLE_EQ(r.root->obj("mcPlayer").x, x0 + 1);
}

// A task that names what it needs first stops before it starts where the screen lacks it, and the
// miss is noted just as a lookup's; a step with a return path sees null and the same note.
TEST(GameRoot, ATaskThatNeedsAnAbsentObjectStopsBeforeItStartsAndTheMissIsNoted) {
    Rig r;
    int runs = 0;
    r.root->defineTask("followMouse", "mcPlayer", [&] {
        ++runs;
        r.root->obj("mcPlayer").x += 1;
    });
    r.root->jump(GameRoot::kLaunch);
    r.root->addTask("followMouse");
    r.engine.absent().drain();
    r.engine.tick();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(r.engine.absent().drain(), (Names{"mcPlayer"}));
    EXPECT_EQ(r.root->need("nothing"), nullptr);
    EXPECT_EQ(r.engine.absent().drain(), (Names{"nothing"}));
    r.root->jump("lev2");
    const double x0 = r.root->obj("mcPlayer").x;
    r.engine.tick();
    EXPECT_EQ(runs, 1);
    EXPECT_DOUBLE_EQ(r.root->need("mcPlayer")->x, x0 + 1);
    EXPECT_EQ(r.engine.absent().drain(), Names{});
}

// The press lands on one half of a button and the release on the other: the click belongs to the
// button, and its handler jumps away.
TEST(GameRoot, AJumpFromAClickOnAButtonMadeOfPartsDoesNotCrash) {
    Rig r;
    r.root->jump(GameRoot::kLaunch);
    r.root->wire("split", PointerEvent::Click, "go",
                 [&r](const PointerInfo&) { r.root->jump("gmenu"); });
    r.root->wire("split", PointerEvent::Tap, "tapped",
                 [&r](const PointerInfo&) { r.log.push_back("tap after the jump"); });
    r.take();
    r.engine.input().pointerDown(175, 200);
    r.engine.input().pointerUp(225, 200);
    EXPECT_EQ(r.root->screenLabel(), "gmenu");
    EXPECT_EQ(r.take(), (Names{"gmenu entry"}));  // the discarded button gets no tap
}

// A counter's last frame leaves the screen; the other counters of that screen go with it.
TEST(GameRoot, AFrameActionThatJumpsAwayEndsTheOldScreensAnimations) {
    Rig r;
    Names reached;
    r.engine.bindFrameAction("Counter", 2, "toArmory", [&](DisplayObject& counter) {
        reached.push_back(counter.name);
        r.root->jump("w1");
        reached.push_back("after the jump");
    });
    r.root->jump("kateg1");
    r.engine.tick();
    EXPECT_EQ(reached, (Names{"brojac1", "after the jump"}));
    EXPECT_EQ(r.root->screenLabel(), "w1");
    for (int i = 0; i < 5; ++i) r.engine.tick();
    EXPECT_EQ(reached.size(), 2u);
}

TEST(GameRoot, FieldsAreReadByTheirDocumentedNames) {
    Rig r;
    r.root->holes.push_back(std::make_shared<DisplayObject>("hole"));
    r.root->cpuScore = 42;
    EXPECT_EQ(r.root->field("holes"), 1);
    EXPECT_EQ(r.root->field("cpuScore"), 42);
    EXPECT_EQ(r.root->field("_tension"), 0.5);
    EXPECT_EQ(r.root->field("timerCount2"), nullptr);
    EXPECT_FALSE(r.root->hasField("nothing"));
    r.root->exposeField("savedSNCoin", [] { return nlohmann::json(7); });
    EXPECT_TRUE(r.root->hasField("savedSNCoin"));
    EXPECT_EQ(r.root->field("savedSNCoin"), 7);
}

}  // namespace
}  // namespace tenring
