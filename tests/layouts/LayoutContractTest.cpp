// The shipped layouts hold every object the game's code reaches by name, on the screen where it
// reaches it, and the controls among them take their own taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ShippedScreens.h"
#include "engine/Engine.h"
#include "engine/InputDispatcher.h"
#include "engine/Layout.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

// Builds the numbered names used throughout: n("lev", 3, "b") gives "lev3b", and with the suffix
// left out n("w", 3) gives "w3". A suffix may also hold a dot and a child's name, which extends
// the path.
std::string n(const std::string& stem, int k, const std::string& suffix = "") {
    return stem + std::to_string(k) + suffix;
}

// Ten levels for each of the three suffixes and four more ending in "e", so 34 labels. contract()
// tells the level kinds apart by these spellings alone, so a new label has to fit its rule for
// paper levels too.
Names levelLabels() {
    Names out;
    for (const char* s : {"", "b", "d"})
        for (int k = 1; k <= 10; ++k) out.push_back(n("lev", k, s));
    for (int k = 1; k <= 4; ++k) out.push_back(n("lev", k, "e"));
    return out;
}

// Seven menu labels, nine armory labels and the 34 levels make 50. The armory labels are the only
// ones that begin with "w", and the test of shared controls depends on that.
Names allLabels() {
    Names out = {"launch", "gmenu", "lmenu", "kateg1", "kateg2", "kateg4", "kateg5"};
    for (int k = 1; k <= 9; ++k) out.push_back(n("w", k));
    for (const auto& l : levelLabels()) out.push_back(l);
    return out;
}

// Names that contract() requires both on the launch screen and on every level. A dot steps from an
// object into its child, so "joystick.knob" is the knob inside the joystick.
const Names kRange = {"joystick", "joystick.knob",  "Joy_okvir",
                      "Fbtn_mc",  "Fbtn_mc.F_btn1", "Bullet"};

// A level-select screen of one category: score, time, completion and star names carry its suffixes.
Names levelSelect(const std::string& score, const std::string& time, int done,
                  const std::string& star) {
    // Names common to the three screens built here. Only the "Completed" name carries the
    // category's number, taken from done; the other differences come from the three suffixes.
    Names out = {"back1a", "menu1a",    "opti1",  "info1",
                 "info1a", "money_txt", "rank1a", n("Completed", done)};
    // The empty string keeps the start button itself in the list ahead of its four children, so
    // the ten buttons add 50 names.
    for (int k = 1; k <= 10; ++k)
        for (const char* c : {"", ".startIN1", ".med1", ".med2", ".med3"})
            out.push_back(n("start", k) + c);
    // Numbers 5 and 10 have no score text here. They are also the level numbers that contract()
    // keeps out of the paper levels.
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) out.push_back(n("score_txt", k, score));
    // The time suffix is separate from the score suffix because the two can differ: kateg4 uses
    // "d" for scores and "c" for times.
    for (const char* t : {"timer_txt4", "timer_numb4", "timer_txt3", "timer_numb3"})
        out.push_back(t + time);
    for (int k = 1; k <= 3; ++k) out.push_back(n("star", k, star));
    return out;
}

// The names on the armory screen of weapon w. Weapons come in classes of three, and each screen
// lists the buttons of its whole class but the equip control of its own weapon only.
Names armory(int w) {
    // Integer division finds the class and its first weapon. For w = 5, (5 - 1) / 3 + 1 gives
    // class 2 and 3 * (2 - 1) + 1 gives first weapon 4, so the buttons run from wbtn4 to wbtn6.
    const int cls = (w - 1) / 3 + 1, first = 3 * (cls - 1) + 1;
    Names out = {"menu1a", "money_txt", "rank1a", "equipmark1", n("equip", w)};
    for (int k = first; k < first + 3; ++k) out.push_back(n("wbtn", k));
    // Only the first weapon of a class (1, 4 or 7) has the two category buttons, and only the
    // other two have a lock. The comma keeps both additions under the one condition.
    if (w == first) out.push_back(n("a1kateg", cls)), out.push_back(n("a1kateg", cls, "b"));
    if (w != first) out.push_back(n("unlock", w)), out.push_back(n("locked", w));
    return out;
}

// Maps each screen label to the paths that must be found on it. EveryNamedObjectStandsOnItsScreen
// walks this map, so a name the game's code newly reaches is covered once it is added here.
std::map<std::string, Names> contract() {
    std::map<std::string, Names> c;
    c["launch"] = {"play1"};
    c["launch"].insert(c["launch"].end(), kRange.begin(), kRange.end());
    c["gmenu"] = {"stage1",    "bonus1", "opti1",     "profile1a",
                  "money_txt", "rank1a", "profile1b", "welcome1"};
    for (const char* t : {"mb1", "ms1", "mg1", "tsf1", "sh1", "sm1", "acc1", "rankIN1"})
        c["gmenu"].push_back(std::string("profile1b.") + t);
    c["lmenu"] = {"kateg1", "kateg2", "kateg3",      "unlockS2", "unlockS3",
                  "back1a", "menu1a", "bonusRange1", "money_txt"};
    for (const char* s : {"a", "b", "c"})
        for (int k = 1; k <= 3; ++k) c["lmenu"].push_back(n("star", k, s));
    c["kateg1"] = levelSelect("", "", 1, "aa");
    c["kateg2"] = levelSelect("b", "b", 2, "bb");
    c["kateg4"] = levelSelect("d", "c", 3, "cc");
    c["kateg5"] = {"back1a", "menu1a", "money_txt"};
    for (int k = 1; k <= 4; ++k)
        for (const char* ch : {"", ".med1", ".med2", ".med3"})
            c["kateg5"].push_back(n("start", k) + ch);
    for (int w = 1; w <= 9; ++w) c[n("w", w)] = armory(w);
    // Every level gets the scene, player, menu and finish panel names plus the range controls; the
    // paper levels then get their target, counter and notification names as well.
    for (const auto& l : levelLabels()) {
        c[l] = {"backpic", "mc_rangeScene", "mcPlayer",      "player2",
                "menu1",   "finish1",       "finish1.menuF1"};
        c[l].insert(c[l].end(), kRange.begin(), kRange.end());
        // Leaves out the four "e" levels and every label containing 5 or 10, with or without a
        // suffix: "lev5b" and "lev10d" drop out, "lev4d" stays. Of the 34 levels, 24 remain.
        const bool paper = l.back() != 'e' && l.find("5") == std::string::npos &&
                           l.find("10") == std::string::npos;
        if (!paper) continue;
        for (const char* o :
             {"gun1.GunChange1", "brojac1", "cpuScoreText", "hitNotif2", "hitNotif3", "medalNotif1",
              "mc_rangeScene2", "targetmask1", "mc_rangeScene.mc_in.t1.bod0",
              "mc_rangeScene.mc_in.t1.stat1", "finish1.finalscore1", "finish1.cash1",
              "finish1.med1", "finish1.med2", "finish1.med3", "finish1.new1"})
            c[l].push_back(o);
        // Rings 1 to 10 of the target; bod0 is already in the list above.
        for (int k = 1; k <= 10; ++k) c[l].push_back(n("mc_rangeScene.mc_in.t1.bod", k));
    }
    return c;
}

using LayoutContract = ShippedScreens;

// Both lists are sorted first, so their order does not matter, but the whole vectors are compared:
// a missing label, an extra one or a duplicate fails the test.
TEST_F(LayoutContract, EveryScreenOfTheGameHasALayoutAndThereAreNoOthers) {
    Names expected = allLabels(), actual = lib_->screenLabels();
    std::sort(expected.begin(), expected.end());
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, expected);
}

// A missing name is recorded without stopping the loops, so one run reports all the absent
// objects, each with its screen.
TEST_F(LayoutContract, EveryNamedObjectStandsOnItsScreen) {
    for (const auto& [label, names] : contract()) {
        if (!lib_->hasScreen(label)) continue;  // reported by the test above
        auto stage = show(label);
        for (const auto& name : names)
            EXPECT_NE(stage->find(name), nullptr) << label << ": " << name;
    }
}

// The launch screen shares nothing, the armory screens share only the reward button, and every
// other screen shares both controls. The comparison is by vector, so the order in the layout
// counts: rew1 before menu99.
TEST_F(LayoutContract, SharedControlsAreListedWhereTheyAreShown) {
    const Names both = {"rew1", "menu99"};
    for (const auto& label : allLabels()) {
        if (!lib_->hasScreen(label)) continue;
        Names want = both;
        if (label == "launch") want = {};
        if (label[0] == 'w') want = {"rew1"};
        EXPECT_EQ(lib_->screen(label).shared, want) << label;
    }
}

TEST_F(LayoutContract, SharedControlsSitWhereTheCodeExpectsThem) {
    // Each control is built from its symbol without a screen around it, so the positions checked
    // are those it starts with before any code moves it.
    auto panel = lib_->makeSymbol("OptionsPanel", &engine_, "menu99");
    EXPECT_EQ(panel->x, 667);
    EXPECT_EQ(panel->y, 2000);
    for (const char* c : {"sensUP", "sensDOWN", "sndON", "sndOFF", "vibON", "vibOFF", "close1",
                          "Mmenu1", "sensText", "strelica1"})
        EXPECT_NE(panel->find(c), nullptr) << c;
    EXPECT_EQ(panel->find("Mmenu1")->x, -349);
    ASSERT_TRUE(panel->find("sensText")->text);
    EXPECT_EQ(panel->find("sensText")->text->text, "50");
    auto rew = lib_->makeSymbol("RewardButton", &engine_, "rew1");
    EXPECT_EQ(rew->x, 697);
    EXPECT_EQ(rew->y, 672);
    EXPECT_GE(rew->width(), 110);
}

// A waiting panel has to be at y 2000 and also report itself as not shown. The cases are samples:
// the finish panel is checked on three levels, though contract() requires it on all of them.
TEST_F(LayoutContract, HiddenPanelsWaitBelowTheStage) {
    struct Case {
        const char* screen;
        const char* panel;
    } cases[] = {{"gmenu", "profile1b"}, {"gmenu", "welcome1"}, {"kateg1", "info1a"},
                 {"kateg2", "info1a"},   {"kateg4", "info1a"},  {"lev1", "finish1"},
                 {"lev10b", "finish1"},  {"lev4e", "finish1"}};
    for (const auto& c : cases) {
        auto stage = show(c.screen);
        EXPECT_EQ(stage->find(c.panel)->y, 2000) << c.screen << ": " << c.panel;
        EXPECT_FALSE(stage->find(c.panel)->shown()) << c.screen << ": " << c.panel;
    }
    auto gmenu = show("gmenu");
    ASSERT_TRUE(gmenu->find("profile1b.acc1")->text);
    EXPECT_EQ(gmenu->find("profile1b.acc1")->text->text, "0%");
}

// Moves objects into view as the code does, then checks who takes a press at a control's centre.
struct TapCase {
    const char* screen;
    std::vector<std::pair<const char*, double>> showAtY;  // panels moved to this y first
    const char* control;
    const char* takenBy;  // null: the control itself
};

// Each case builds a fresh screen, moves its listed panels, then presses the centre of the
// control's stage box. With the profile panel moved to y 375, a press at the centre of stage1 has
// to reach profile1b instead.
TEST_F(LayoutContract, ControlsTakeTheirOwnTapsAndLocksTakeThoseOfWhatTheyLock) {
    std::vector<TapCase> cases = {
        {"launch", {}, "play1", nullptr},
        {"gmenu", {}, "stage1", nullptr},
        {"gmenu", {}, "bonus1", nullptr},
        {"gmenu", {}, "opti1", nullptr},
        {"gmenu", {}, "profile1a", nullptr},
        {"gmenu", {}, "rew1", nullptr},
        {"gmenu", {{"profile1b", 375}}, "profile1b.acc1", "profile1b"},
        {"gmenu", {{"profile1b", 375}}, "stage1", "profile1b"},
        {"gmenu", {{"welcome1", 375}}, "welcome1", nullptr},
        {"gmenu", {{"menu99", 375}}, "menu99.sensUP", nullptr},
        {"gmenu", {{"menu99", 375}}, "menu99.sensDOWN", nullptr},
        {"gmenu", {{"menu99", 375}}, "menu99.sndON", nullptr},
        {"gmenu", {{"menu99", 375}}, "menu99.sndOFF", nullptr},
        {"gmenu", {{"menu99", 375}}, "menu99.vibON", nullptr},
        {"gmenu", {{"menu99", 375}}, "menu99.vibOFF", nullptr},
        {"gmenu", {{"menu99", 375}}, "menu99.close1", nullptr},
        {"gmenu", {{"menu99", 375}}, "menu99.Mmenu1", nullptr},
        {"gmenu", {{"menu99", 375}}, "stage1", "menu99"},
        {"lmenu", {}, "kateg1", nullptr},
        {"lmenu", {}, "kateg2", "unlockS2"},
        {"lmenu", {}, "kateg3", "unlockS3"},
        {"lmenu", {{"unlockS2", 2000}, {"unlockS3", 2000}}, "kateg2", nullptr},
        {"lmenu", {{"unlockS2", 2000}, {"unlockS3", 2000}}, "kateg3", nullptr},
        {"lmenu", {}, "star2a", "kateg1"},
        {"lmenu", {}, "back1a", nullptr},
        {"lmenu", {}, "menu1a", nullptr},
        {"lmenu", {}, "bonusRange1", nullptr},
        {"kateg1", {}, "start1.startIN1", "start1"},
        {"kateg1", {}, "start5.med3", "start5"},
        {"kateg2", {}, "start10", nullptr},
        {"kateg4", {}, "info1", nullptr},
        {"kateg4", {}, "opti1", nullptr},
        {"kateg4", {{"info1a", 375}}, "info1a", nullptr},
        {"kateg5", {}, "start4", nullptr},
        {"w1", {}, "a1kateg1", nullptr},
        {"w1", {}, "a1kateg1b", nullptr},
        {"w1", {}, "wbtn3", nullptr},
        {"w1", {}, "equip1", nullptr},
        {"w2", {}, "equip2", "unlock2"},
        {"w2", {{"unlock2", 2500}}, "equip2", nullptr},
        {"w9", {}, "equip9", "unlock9"},
        {"w9", {{"unlock9", 2500}, {"locked9", 2500}}, "equip9", nullptr},
        {"lev1", {}, "Fbtn_mc.F_btn1", nullptr},
        {"lev1", {}, "joystick", "Joy_okvir"},
        {"lev1", {}, "menu1", nullptr},
        {"lev7d", {{"finish1", 375}}, "finish1.menuF1", nullptr},
        {"lev3e", {{"finish1", 375}}, "Fbtn_mc.F_btn1", "finish1"},
    };
    for (const auto& c : cases) {
        if (!lib_->hasScreen(c.screen)) continue;
        auto stage = show(c.screen);
        // The panels have to move before the pick, since the same press is answered differently
        // afterwards: equip2 belongs to unlock2 until that lock is moved to y 2500.
        for (const auto& [name, y] : c.showAtY) stage->find(name)->y = y;
        DisplayObject* control = stage->find(c.control);
        ASSERT_NE(control, nullptr) << c.screen << ": " << c.control;
        DisplayObject* owner = stage->find(c.takenBy ? c.takenBy : c.control);
        ASSERT_NE(owner, nullptr) << c.screen << ": " << c.takenBy;
        InputDispatcher input(*stage);
        DisplayObject* hit = input.pick(control->stageBounds().centre());
        // The pick may return a piece inside the expected taker, so its parents are climbed until
        // the owner turns up. If nothing was hit the loop does not run and the case fails. Where
        // takenBy names a parent of the control, a hit on the control itself also passes.
        bool inside = false;
        for (DisplayObject* o = hit; o; o = o->parent()) inside = inside || o == owner;
        EXPECT_TRUE(inside) << c.screen << ": a press on " << c.control << " reaches "
                            << (hit ? hit->name : "nothing") << ", not " << owner->name;
        // The minimum of 88 by 88 applies only to controls that take their own press; a control
        // whose taps belong to something else may be smaller.
        if (!c.takenBy && std::string(c.control).find("startIN1") == std::string::npos) {
            EXPECT_GE(control->width(), 88) << c.screen << ": " << c.control;
            EXPECT_GE(control->height(), 88) << c.screen << ": " << c.control;
        }
    }
}

// The equipped mark shows on weapon k's button when its timeline stands on frame k; the locks hold
// until played and keep the sections the armory and the category select play.
TEST_F(LayoutContract, MarkerAndLockAnimationsMatchTheirControls) {
    // The first weapons of the three classes. Frames 1 to 3 of the mark stand for the class's
    // three buttons: on w4, frame 3 must line up with wbtn6.
    for (int first : {1, 4, 7}) {
        auto stage = show(n("w", first));
        DisplayObject* mark = stage->find("equipmark1");
        ASSERT_TRUE(mark && mark->timeline);
        EXPECT_EQ(mark->timeline->totalFrames(), 3);
        for (int k = 0; k < 3; ++k) {
            // Started with play rather than stop, so that the advance below would move on to the
            // next frame if this one did not hold.
            mark->timeline->gotoAndPlay(k + 1);
            mark->timeline->advance();  // holds: stays on its frame
            EXPECT_EQ(mark->timeline->currentFrame(), k + 1);
            const Rect button = stage->find(n("wbtn", first + k))->stageBounds();
            const Point tick = mark->find("tick")->stageBounds().centre();
            // Only the height is compared; the tick may stand to the side of its button.
            EXPECT_TRUE(tick.y >= button.y && tick.y <= button.bottom())
                << "w" << first << " frame " << k + 1;
        }
    }
    // The weapons that are not first in their class, the same ones for which armory() asks for a
    // lock.
    for (int w : {2, 3, 5, 6, 8, 9}) {
        auto stage = show(n("w", w));
        Timeline* lock = stage->find(n("unlock", w))->timeline.get();
        ASSERT_NE(lock, nullptr);
        EXPECT_GE(lock->totalFrames(), 100);
        ASSERT_TRUE(lock->frameOfLabel("unlock"));
        // A refusal played from frame 1 comes back to frame 1 and holds there.
        lock->gotoAndPlay(2);
        // The limit of 200 steps ends the loop for a timeline that never holds, so it fails the
        // checks below instead of hanging the test.
        for (int i = 0; i < 200 && lock->playing(); ++i) lock->advance();
        EXPECT_EQ(lock->currentFrame(), 1) << w;
        EXPECT_FALSE(lock->playing()) << w;
        // A purchase reaches frame 90 before the animation comes round to frame 1 again.
        lock->gotoAndPlay("unlock");
        // The highest frame is kept along the way because the animation ends back on frame 1,
        // where the current frame no longer shows how far it got.
        int reached = 0;
        for (int i = 0; i < 200 && lock->playing(); ++i)
            lock->advance(), reached = std::max(reached, lock->currentFrame());
        EXPECT_GE(reached, 90) << w;
        EXPECT_EQ(lock->currentFrame(), 1) << w;
        EXPECT_NE(stage->find(n("locked", w))->timeline, nullptr) << w;
    }
    auto lmenu = show("lmenu");
    // These locks are played from where they rest and must be back on frame 1, held, within 40
    // steps, a much tighter limit than the 200 given to the armory locks.
    for (const char* l : {"unlockS2", "unlockS3"}) {
        Timeline* lock = lmenu->find(l)->timeline.get();
        ASSERT_NE(lock, nullptr);
        lock->play();
        for (int i = 0; i < 40 && lock->playing(); ++i) lock->advance();
        EXPECT_EQ(lock->currentFrame(), 1) << l;
        EXPECT_FALSE(lock->playing()) << l;
    }
}

}  // namespace
}  // namespace tenring
