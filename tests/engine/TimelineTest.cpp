/*
 * Checks how a Timeline moves through its frames: playing and looping, holding, jumping by number
 * or label, running a frame's actions and posing keyed children. Most tests fill in a TimelineDef,
 * build a Timeline on a plain box through Anim::make, and then read back the frame, the calls
 * recorded by Host or the child's pose. The last test passes a real Engine as the host instead, so
 * bound code actions run as its ticks drive the play.
 */
#include "engine/Timeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/TestTree.h"
#include "engine/Absent.h"
#include "engine/DisplayObject.h"
#include "engine/Engine.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

// Writes down what the timeline asks of the engine: "sound NAME" and "code FRAME".
struct Host : TimelineHost {
    // One list for both kinds of call, so a test can check the order between sounds and code
    // actions too.
    Names calls;
    void playSound(const std::string& name) override { calls.push_back("sound " + name); }
    void runCodeActions(DisplayObject&, int frame) override {
        calls.push_back("code " + std::to_string(frame));
    }
};

// The timeline keeps using the host through a raw pointer. The owner is declared last, so it is
// destroyed first and takes its timeline with it while the host is still alive.
struct Anim {
    std::shared_ptr<TimelineDef> def = std::make_shared<TimelineDef>();
    Host host;
    std::shared_ptr<DisplayObject> owner = test::box("owner", 0, 0, 10, 10);
    // The tests fill in def before calling this. A second call would destroy the first timeline
    // and leave the earlier reference dangling.
    Timeline& make() {
        owner->timeline = std::make_unique<Timeline>(*owner, def, &host);
        return *owner->timeline;
    }
};

TEST(Timeline, PlaysOnOneFrameAtATimeAndLoopsAfterTheLast) {
    Anim a;
    a.def->totalFrames = 3;
    Timeline& t = a.make();
    EXPECT_EQ(t.currentFrame(), 1);
    EXPECT_FALSE(t.playing());
    t.advance();  // not playing: stays
    EXPECT_EQ(t.currentFrame(), 1);
    t.play();
    std::vector<int> frames;
    for (int i = 0; i < 5; ++i) {
        t.advance();
        frames.push_back(t.currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 1, 2, 3}));
    t.stop();
    t.advance();
    EXPECT_EQ(t.currentFrame(), 3);
}

TEST(Timeline, HoldFramesStopThePlayWhetherReachedByPlayingOrByAJump) {
    Anim a;
    a.def->totalFrames = 5;
    a.def->actions[3].push_back(HoldAction{});
    Timeline& t = a.make();
    t.play();
    // Two advances reach the hold on 3 and the other four must not leave it. Without the hold, six
    // advances over five frames would end on frame 2.
    for (int i = 0; i < 6; ++i) t.advance();
    EXPECT_EQ(t.currentFrame(), 3);
    EXPECT_FALSE(t.playing());
    t.play();  // play on from the hold
    t.advance();
    EXPECT_EQ(t.currentFrame(), 4);
    // The hold wins over the request to play: arriving on 3 runs its action, which stops the
    // timeline again.
    t.gotoAndPlay(3);
    EXPECT_FALSE(t.playing());
    EXPECT_EQ(t.currentFrame(), 3);
}

TEST(Timeline, LabelsNameFramesForJumpsAndTheCurrentLabelIsTheLastOneReached) {
    Anim a;
    a.def->totalFrames = 10;
    a.def->labels = {{"idle", 1}, {"fire", 4}, {"empty", 9}};
    Timeline& t = a.make();
    EXPECT_EQ(t.currentLabel(), "idle");
    t.gotoAndStop("fire");
    EXPECT_EQ(t.currentFrame(), 4);
    EXPECT_FALSE(t.playing());
    t.gotoAndPlay("empty");
    EXPECT_EQ(t.currentFrame(), 9);
    EXPECT_TRUE(t.playing());
    // Frame 6 has no label of its own. "fire" at 4 is the last one at or before it, since "empty"
    // starts only at 9.
    t.gotoAndStop(6);
    EXPECT_EQ(t.currentLabel(), "fire");
    t.gotoAndStop("nowhere");  // unknown: nothing changes
    EXPECT_EQ(t.currentFrame(), 6);
    t.gotoAndStop(99);  // past the end: the last frame
    EXPECT_EQ(t.currentFrame(), 10);
    // Frames count from 1, so 0 is brought up to the first frame.
    t.gotoAndStop(0);
    EXPECT_EQ(t.currentFrame(), 1);
}

TEST(Timeline, AFramesActionsRunOnArrivalByPlayingAndByJumpingButNotWhileHeldThere) {
    Anim a;
    a.def->totalFrames = 4;
    a.def->actions[2].push_back(PlaySoundAction{"Gfire"});
    Timeline& t = a.make();
    t.play();
    t.advance();  // arrives on 2
    // The frame's own actions run first, then the host is asked for code actions.
    EXPECT_EQ(a.host.calls, (Names{"sound Gfire", "code 2"}));
    t.stop();
    t.advance();
    t.advance();
    EXPECT_EQ(a.host.calls.size(), 2u);  // held on 2: nothing again
    a.host.calls.clear();
    t.gotoAndStop(2);  // a jump onto the frame it stands on arrives again
    t.gotoAndStop(3);
    t.gotoAndPlay(2);
    // Frame 3 has no actions in the definition, yet arriving there still asks the host for its
    // code actions.
    EXPECT_EQ(a.host.calls, (Names{"sound Gfire", "code 2", "code 3", "sound Gfire", "code 2"}));
}

TEST(Timeline, AGotoActionJumpsAndTheActionsAfterItOnTheOldFrameDoNotRun) {
    Anim a;
    a.def->totalFrames = 6;
    a.def->labels = {{"loop", 2}};
    // This goto carries frame 0 and a label, and the label decides where it lands. The next test
    // does the reverse, with an empty label and a frame number.
    a.def->actions[5] = {PlaySoundAction{"am1"}, GotoAction{0, "loop", true},
                         PlaySoundAction{"never"}};
    a.def->actions[2] = {PlaySoundAction{"am2"}};
    Timeline& t = a.make();
    t.gotoAndPlay(4);
    // The jump to 4 was itself an arrival and left "code 4" in the list.
    a.host.calls.clear();
    t.advance();  // onto 5, which sends it to "loop"
    EXPECT_EQ(t.currentFrame(), 2);
    EXPECT_TRUE(t.playing());
    // There is no "code 5" either: the jump also drops the host call of the frame it leaves.
    EXPECT_EQ(a.host.calls, (Names{"sound am1", "sound am2", "code 2"}));
}

TEST(Timeline, ActionsThatJumpBackAndForthForeverStopInsteadOfOverflowing) {
    Anim a;
    a.def->totalFrames = 2;
    a.def->actions[1] = {GotoAction{2, "", true}};
    a.def->actions[2] = {GotoAction{1, "", true}};
    Timeline& t = a.make();
    t.gotoAndPlay(1);  // must return
    // Which of the two frames it ends on is left open; what counts is that the call returns.
    EXPECT_GE(t.currentFrame(), 1);
}

TEST(Timeline, KeyframesInterpolateChildrenBetweenKeysAndHoldAfterTheLast) {
    Anim a;
    a.def->totalFrames = 10;
    Keyframe k1, k5, k7;
    k1.frame = 1, k1.x = 0, k1.alpha = 1, k1.visible = true;
    k5.frame = 5, k5.x = 100, k5.alpha = 0, k5.rotation = 90;
    k5.ease = false;  // holds its pose until the next key
    k7.frame = 7, k7.x = 40, k7.visible = false;
    a.def->keys["dot"] = {k1, k5, k7};
    auto& dot = test::addBox(*a.owner, "dot", 7, 7, 1, 1);
    dot.y = 33;
    Timeline& t = a.make();
    // Frame 3 is two of the four frames from key 1 to key 5, so x is 100 * 2/4 = 50 and alpha is
    // 0.5. Frame 6 keeps key 5's pose. Key 7 sets no alpha, so 0 stays. The last step goes back
    // from 10 to 2 and must show frame 2's pose, visible again.
    struct Step {
        int frame;
        double x, alpha;
        bool visible;
    } steps[] = {
        {1, 0, 1, true},   {3, 50, 0.5, true}, {4, 75, 0.25, true}, {5, 100, 0, true},
        {6, 100, 0, true}, {7, 40, 0, false},  {10, 40, 0, false},  {2, 25, 0.75, true},
    };
    for (const auto& s : steps) {
        t.gotoAndStop(s.frame);
        EXPECT_DOUBLE_EQ(dot.x, s.x) << "frame " << s.frame;
        EXPECT_DOUBLE_EQ(dot.alpha, s.alpha) << "frame " << s.frame;
        EXPECT_EQ(dot.visible, s.visible) << "frame " << s.frame;
    }
    EXPECT_DOUBLE_EQ(dot.y, 33);  // never keyed: left alone
}

// Code actions are bound to a symbol's class name and frame, on the engine.
TEST(Timeline, CodeActionsRunForTheirClassAndFrameOnlyAndAnAbsentObjectStopsJustOne) {
    Engine engine;
    auto def = std::make_shared<TimelineDef>();
    def->totalFrames = 3;
    def->autoplay = true;
    Names ran;
    engine.bindFrameAction("Counter", 3, "last", [&](DisplayObject& o) { ran.push_back(o.name); });
    // Same class, frame and name as the binding above: the first one stays and "again" is not
    // recorded.
    engine.bindFrameAction("Counter", 3, "last", [&](DisplayObject&) { ran.push_back("again"); });
    engine.bindFrameAction("Counter", 3, "stops", [&](DisplayObject&) {
        ran.push_back("stops");
        // Ends this action alone: "after", bound later to the same frame, still runs and the
        // timeline plays on.
        throw Absent("finish1");
    });
    engine.bindFrameAction("Counter", 3, "after", [&](DisplayObject&) { ran.push_back("after"); });
    engine.bindFrameAction("Counter", 2, "second",
                           [&](DisplayObject&) { ran.push_back("second"); });
    auto make = [&](const std::string& name, const std::string& cls) {
        auto o = engine.stage().addChild(test::box(name, 0, 0, 1, 1));
        o->className = cls;
        o->timeline = std::make_unique<Timeline>(*o, def, &engine);
        return o;
    };
    auto counter = make("brojac1", "Counter");
    // Shares the definition and reaches the same frames, but nothing is bound to its class, so it
    // adds nothing to the list.
    auto plate = make("plate", "Plate");
    // Autoplay starts both on frame 1, so two ticks arrive on 2 and then 3.
    engine.tick();
    engine.tick();
    EXPECT_EQ(ran, (Names{"second", "brojac1", "stops", "after"}));
    EXPECT_TRUE(counter->timeline->playing());
    ran.clear();
    for (int i = 0; i < 3; ++i) engine.tick();  // loops round to 3 again
    EXPECT_EQ(ran, (Names{"second", "brojac1", "stops", "after"}));
}

}  // namespace
}  // namespace tenring
