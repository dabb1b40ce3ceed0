#include "range/FireHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RangeRig.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;
using test::RangeRig;

bool playing(RangeRig& r, const char* path) {
    return r.obj(path).timeline->playing();
}

TEST(FireHandlers, EachRowPutsTheShotPointPlaysItsSoundsAndAnimationsAndVibrates) {
    struct Case {
        const char* handler;
        double dx;
        Names sounds;  // weapon sound of the equipped weapon, then the firing sound
        bool counter;
        std::vector<int> vibrations;
    } cases[] = {
        // equip1 is the text "1", equip2 the number 2, equip3 the number 3
        {"rpClick", 0, {"ass1", "C2fire"}, true, {50}},
        {"rpBClick", -4, {"ass1", "C2fire"}, true, {50}},
        {"rClick", 0, {"ap2", "Cfire"}, true, {50}},
        {"rBClick", 8, {"ap2", "Cfire"}, true, {50}},
        {"r2Click", 0, {"am3", "Cfire"}, true, {50}},
        {"r2BClick", 8, {"am3", "Cfire"}, true, {50}},
        {"r2CClick", -12, {"am3", "Cfire"}, true, {50}},
        {"rB2Click", 0, {"Gfire", "Cfire"}, false, {}},
        {"rB4Click", 0, {"Gfire", "Cfire"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        RangeRig r;
        r.root->wire("Fbtn_mc.F_btn1", PointerEvent::Tap, c.handler);
        r.tapFire();
        EXPECT_DOUBLE_EQ(r.obj("Bullet").x, 667 + c.dx);
        EXPECT_DOUBLE_EQ(r.obj("Bullet").y, 506);
        EXPECT_EQ(r.sound.drainPlays(), c.sounds);
        EXPECT_TRUE(playing(r, "gun1"));
        EXPECT_EQ(playing(r, "brojac1"), c.counter);
        EXPECT_TRUE(playing(r, "Fbtn_mc"));
        EXPECT_EQ(r.vibration.drain(), c.vibrations);
    }
}

TEST(FireHandlers, TheWeaponSoundFollowsTheWeaponFieldAndOffVibratesForNothing) {
    struct Case {
        FieldValue equip1;
        FieldValue vibra1;
        Names sounds;
        std::vector<int> vibrations;
    } cases[] = {
        {2.0, 50.0, {"ass2", "C2fire"}, {50}},
        {std::string("3"), std::string("0"), {"ass3", "C2fire"}, {0}},
        {0.0, 0.0, {"C2fire"}, {0}},  // no weapon 0: no weapon sound, the shot all the same
        {std::string("x"), Absentee{}, {"C2fire"}, {0}},
    };
    for (const Case& c : cases) {
        RangeRig r;
        r.root->saved.savedSNEquip = Record{{"equip1", c.equip1}};
        r.root->saved.savedSNoption = Record{{"vibra1", c.vibra1}};
        range::fire(*r.root, range::rpClick);
        EXPECT_EQ(r.sound.drainPlays(), c.sounds);
        EXPECT_EQ(r.vibration.drain(), c.vibrations);
    }
}

TEST(FireHandlers, WithoutVibrationOrBeforeTheRecordsTheShotGoesAsFarAsItCan) {
    RangeRig r;
    r.root->vibe = false;
    range::fire(*r.root, range::rClick);
    EXPECT_EQ(r.sound.drainPlays(), (Names{"ap2", "Cfire"}));
    EXPECT_TRUE(r.vibration.drain().empty());

    // The launch screen: the shot point is placed, then the equipped-weapon record is not there.
    RangeRig launch;
    launch.root->saved.savedSNEquip.reset();
    launch.root->wire("Fbtn_mc.F_btn1", PointerEvent::Tap, "rpClick");
    launch.tapFire();
    EXPECT_DOUBLE_EQ(launch.obj("Bullet").x, 667);
    EXPECT_TRUE(launch.sound.drainPlays().empty());
    EXPECT_FALSE(playing(launch, "gun1"));
}

// Two taps before the next frame: both shots sound and vibrate, the counter moves one frame.
TEST(FireHandlers, TwoTapsInOneFrameAdvanceTheCounterOnce) {
    RangeRig r;
    r.root->wire("Fbtn_mc.F_btn1", PointerEvent::Tap, "rpClick");
    r.tapFire();
    r.tapFire();
    EXPECT_EQ(r.sound.drainPlays(), (Names{"ass1", "C2fire", "ass1", "C2fire"}));
    EXPECT_EQ(r.vibration.drain(), (std::vector<int>{50, 50}));
    r.engine.tick();
    EXPECT_EQ(r.obj("brojac1").timeline->currentFrame(), 2);
    for (int i = 0; i < 5; ++i) r.engine.tick();
    EXPECT_EQ(r.obj("brojac1").timeline->currentFrame(), 2);
}

}  // namespace
}  // namespace tenring
