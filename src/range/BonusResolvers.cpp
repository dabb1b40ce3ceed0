#include "range/BonusResolvers.h"

#include "engine/Timeline.h"
#include "range/BottleCycle.h"
#include "range/PlayTrack.h"
#include "range/RowTasks.h"
#include "range/Shot.h"
#include "shell/Audio.h"

namespace tenring::range {
namespace {

// The first frame after the one that counts a thrown bottle as lost.
constexpr int kBrokenInTheAirFrame = 3;

void parkAt(DisplayObject& bullet, const BonusResolverRow& row) {
    bullet.x = row.parkX;
    bullet.y = kParkingSpot.y;
}

void hitTarget(GameRoot& root, const BonusResolverRow& row, DisplayObject& target,
               DisplayObject& bullet) {
    Timeline* t = target.timeline.get();
    if (row.hit == BonusHit::ThrownOff) {
        if (t) t->gotoAndPlay(kBrokenInTheAirFrame);
    } else if (t) {
        t->play();
    }
    parkAt(bullet, row);
    if (row.counter)
        playOn(root, row.counter);
    else
        ++root.cpuScore;
    kick(root, row.kick, true);
    if (row.hitSound) audio::cue(root, row.hitSound);
    root.engine.log().write("Hit Occurs2");
}

}  // namespace

bool standing(const DisplayObject& target) {
    return !target.timeline || target.timeline->currentFrame() == 1;
}

void resolveBonus(GameRoot& root, const BonusResolverRow& row) {
    if (row.asDrill) {
        resolveDrill(root, *row.asDrill);
        return;
    }
    DisplayObject& bullet = root.obj(kShotPoint);
    // A frame without a new shot finds the point where this level parks it.
    if (bullet.x == row.parkX && bullet.y == kParkingSpot.y) return;
    const Point shot = bullet.localToStage({0, 0});
    for (const char* path : row.targets) {
        DisplayObject& target = root.obj(path);
        if (!standing(target) || !target.hitTestPoint(shot)) continue;
        noteShot(root, shot, 1);
        hitTarget(root, row, target, bullet);
        return;
    }
    if (bullet.hitTestObject(root.obj(kScene))) {
        root.engine.log().write("Hit Occurs");
        noteShot(root, shot, PlayShot::kMissed);
        parkAt(bullet, row);
        kick(root, row.kick, false);
    }
    // Otherwise the shot point stays and is tested again on the next frame.
}

void defineBonusResolvers(GameRoot& root) {
    defineRowTasks<BonusResolverRow>(root, kBonusResolvers, resolveBonus);
    defineBottleCycle(root);
}

}  // namespace tenring::range
