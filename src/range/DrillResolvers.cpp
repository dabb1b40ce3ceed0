#include "range/DrillResolvers.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/Timeline.h"
#include "range/DrillClock.h"
#include "range/Holes.h"
#include "range/PlayTrack.h"
#include "range/RowTasks.h"
#include "range/Shot.h"

namespace tenring::range {
namespace {

// The objects of the two layouts, in the order the resolvers test them.
struct RowPlate {
    const char* plate;
    const char* sign;
};
constexpr RowPlate kRowPlates[] = {
    {"mc_rangeScene.mc_in.t1", "mc_rangeScene.mc_in.t1s1"},
    {"mc_rangeScene.mc_in.t2", "mc_rangeScene.mc_in.t2s2"},
    {"mc_rangeScene.mc_in.t3", "mc_rangeScene.mc_in.t3s3"},
    {"mc_rangeScene.mc_in.t4", "mc_rangeScene.mc_in.t4s4"},
    {"mc_rangeScene.mc_in.t5", "mc_rangeScene.mc_in.t5s5"},
    {"mc_rangeScene.mc_in.t6", "mc_rangeScene.mc_in.t6s6"},
    {"mc_rangeScene.mc_in.t7", "mc_rangeScene.mc_in.t7s7"},
};
struct StandPlate {
    const char* plate;
    const char* stand;
};
constexpr StandPlate kStandPlates[] = {
    {"mc_rangeScene.mc_in.t1b", "mc_rangeScene.mc_in.t1a"},
    {"mc_rangeScene.mc_in.t2b", "mc_rangeScene.mc_in.t2a"},
    {"mc_rangeScene.mc_in.t3b", "mc_rangeScene.mc_in.t3a"},
    {"mc_rangeScene.mc_in.t4b", "mc_rangeScene.mc_in.t4a"},
    {"mc_rangeScene.mc_in.t5b", "mc_rangeScene.mc_in.t5a"},
    {"mc_rangeScene.mc_in.t6b", "mc_rangeScene.mc_in.t6a"},
};
static_assert(std::size(kRowPlates) == 7, "seven plates in a row");
static_assert(std::size(kStandPlates) == std::size(DrillResolverRow{}.holeSizes),
              "a hole size for each stand");

// Where a plate on a stand goes when it is hit: out of sight and above every aim.
constexpr double kOutOfPlayY = -500;

void plateHitEnd(GameRoot& root, const DrillResolverRow& row, const char* logLine) {
    if (row.hitNotification) playOn(root, kHitNotif);
    root.engine.log().write(logLine);
}

// The plate row: a hit plate and its sign play their fall; the plate's last pose is no longer
// drawn, so it cannot be hit again.
bool resolveRow(GameRoot& root, const DrillResolverRow& row, DisplayObject& bullet, Point shot) {
    for (const RowPlate& p : kRowPlates) {
        if (!root.obj(p.plate).hitTestPoint(shot)) continue;
        playOn(root, p.plate);
        playOn(root, p.sign);
        noteShot(root, shot, 1);
        park(bullet);
        playOn(root, row.plateCounter);
        kick(root, kickOf(row.kickSet), true);
        plateHitEnd(root, row, "Hit Occurs2");
        return true;
    }
    return false;
}

// The plates on stands: a hit plate leaves play; a stand keeps a hole of its size on the scene.
bool resolveStands(GameRoot& root, const DrillResolverRow& row, DisplayObject& bullet, Point shot) {
    for (size_t i = 0; i < std::size(kStandPlates); ++i) {
        DisplayObject& plate = root.obj(kStandPlates[i].plate);
        if (plate.hitTestPoint(shot)) {
            noteShot(root, shot, 1);
            park(bullet);
            playOn(root, row.plateCounter);
            plate.alpha = 0;
            plate.y = kOutOfPlayY;
            kick(root, kickOf(row.kickSet), true);
            plateHitEnd(root, row, "Hit Occurs3");
            return true;
        }
        if (root.obj(kStandPlates[i].stand).hitTestPoint(shot)) {
            noteShot(root, shot, 0);
            park(bullet);
            // The hole goes where the shot struck: the aim before this shot's kick.
            const DisplayObject& aim = root.obj(kAim);
            DisplayObject& decal = makeHole(root, kScene, row.holeSizes[i]);
            decal.x = aim.x + 667;
            decal.y = aim.y + row.holeY;
            kick(root, kickOf(row.kickSet), true);
            root.engine.log().write("Hit Occurs2");
            return true;
        }
    }
    return false;
}

// The drill's ammunition counter counts every shot and ends nothing: its second frame adds one
// to the count and rests on the first again.
void countRound(DisplayObject& counter) {
    if (DisplayObject* text = counter.child("count")) {
        const long n = text->text ? std::strtol(text->text->text.c_str(), nullptr, 10) : 0;
        text->setText(std::to_string(n + 1));
    }
    if (counter.timeline) counter.timeline->gotoAndStop(1);
}

}  // namespace

void resolveDrill(GameRoot& root, const DrillResolverRow& row) {
    DisplayObject& bullet = root.obj(kShotPoint);
    if (parked(bullet)) return;
    const Point shot = bullet.localToStage({0, 0});
    // The first plate is what either layout looks up first: a screen without it (every task is
    // listed from the launch on) stops here by a return, the miss noted as the lookup notes it.
    if (!root.need(row.layout == PlateLayout::PlateRow ? kRowPlates[0].plate
                                                       : kStandPlates[0].plate))
        return;
    const bool resolved = row.layout == PlateLayout::PlateRow
                              ? resolveRow(root, row, bullet, shot)
                              : resolveStands(root, row, bullet, shot);
    if (resolved) return;
    if (bullet.hitTestObject(root.obj(kScene))) {
        root.engine.log().write("Hit Occurs");
        noteShot(root, shot, PlayShot::kMissed);
        park(bullet);
        Kick miss = kickOf(row.kickSet);
        miss.recoilYMiss = row.recoilYMiss;
        kick(root, miss, false);
    }
    // Otherwise the shot point stays and is tested again on the next frame.
}

bool onPlate(GameRoot& root, PlateLayout layout, Point shot) {
    if (layout == PlateLayout::PlateRow) {
        for (const RowPlate& p : kRowPlates)
            if (root.obj(p.plate).hitTestPoint(shot)) return true;
    } else {
        for (const StandPlate& p : kStandPlates)
            if (root.obj(p.plate).hitTestPoint(shot)) return true;
    }
    return false;
}

void defineDrillResolvers(GameRoot& root) {
    defineRowTasks<DrillResolverRow>(root, kDrillResolvers, resolveDrill);
    defineDrillClock(root);
    root.engine.bindFrameAction(kDrillRoundsClass, 2, "countRound", countRound);
}

}  // namespace tenring::range
