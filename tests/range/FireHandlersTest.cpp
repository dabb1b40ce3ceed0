#include "range/FireHandlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RangeRig.h"
#include "catalogue/Content.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;
using test::RangeRig;

bool playing(RangeRig& r, const char* path) {
    return r.obj(path).timeline->playing();
}

// A shot lands on the crosshair, except in the four levels whose holes are drawn off it.
TEST(FireHandlers, EachLevelsShotLandsWhereTheRulesPutIt) {
    const struct {
        const char* level;
        double dx;
    } cases[] = {
        {"lev1", 0},    {"lev8", -4},  {"lev6b", 8}, {"lev7b", 0}, {"lev2d", 8},
        {"lev8d", -12}, {"lev10d", 0}, {"lev1e", 0}, {"lev4e", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        RangeRig r;
        r.root->wire("Fbtn_mc.F_btn1", PointerEvent::Tap, findLevel(c.level)->fireHandler);
        r.tapFire();
        EXPECT_DOUBLE_EQ(r.obj("Bullet").x, 667 + c.dx);
        EXPECT_DOUBLE_EQ(r.obj("Bullet").y, 506);
    }
}

// Weapon 1 of class 1, weapon 5 (the second of class 2) and weapon 9 (the third of class 3) are
// equipped; the bonus range fires its one gun whatever is equipped, and counts and shakes nothing.
TEST(FireHandlers, EachLevelSoundsItsClasssEquippedWeaponAdvancesTheCounterAndVibrates) {
    const struct {
        const char* level;
        Names sounds;  // weapon sound, then the firing sound
        bool counter;
        std::vector<int> vibrations;
    } cases[] = {
        {"lev1", {"ass1", "C2fire"}, true, {50}}, {"lev8", {"ass1", "C2fire"}, true, {50}},
        {"lev1b", {"ap2", "Cfire"}, true, {50}},  {"lev6b", {"ap2", "Cfire"}, true, {50}},
        {"lev5d", {"am3", "Cfire"}, true, {50}},  {"lev8d", {"am3", "Cfire"}, true, {50}},
        {"lev2e", {"Gfire", "Cfire"}, false, {}}, {"lev4e", {"Gfire", "Cfire"}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        RangeRig r;
        r.root->saved.copy("savedSNEquip") =
            Record{{"equip1", "1"}, {"equip2", 2.0}, {"equip3", 3.0}};
        r.root->wire("Fbtn_mc.F_btn1", PointerEvent::Tap, findLevel(c.level)->fireHandler);
        r.tapFire();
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
        r.root->saved.copy("savedSNEquip") = Record{{"equip1", c.equip1}};
        r.root->saved.copy("savedSNoption") = Record{{"vibra1", c.vibra1}};
        range::fire(*r.root, range::rpClick, gameContent().weaponSounds());
        EXPECT_EQ(r.sound.drainPlays(), c.sounds);
        EXPECT_EQ(r.vibration.drain(), c.vibrations);
    }
}

TEST(FireHandlers, WithoutVibrationOrBeforeTheRecordsTheShotGoesAsFarAsItCan) {
    RangeRig r;
    r.root->vibe = false;
    range::fire(*r.root, range::rClick, gameContent().weaponSounds());
    EXPECT_EQ(r.sound.drainPlays(), (Names{"ap2", "Cfire"}));
    EXPECT_TRUE(r.vibration.drain().empty());

    // The launch screen: the shot point is placed, then the equipped-weapon record is not there.
    RangeRig launch;
    launch.root->saved.copy("savedSNEquip").reset();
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
