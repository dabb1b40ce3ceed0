#include "range/PaperResolvers.h"

#include "range/Holes.h"
#include "range/PlayTrack.h"
#include "range/RowTasks.h"
#include "range/Shot.h"
#include "range/ShotReadout.h"

namespace tenring::range {

void resolvePaper(GameRoot& root, const PaperResolverRow& row) {
    DisplayObject& bullet = root.obj(kShotPoint);
    if (parked(bullet)) return;
    const Point shot = bullet.localToStage({0, 0});
    // A screen without the target (every task is listed from the launch on) stops here cheaply.
    const DisplayObject* target = root.need(kTarget);
    if (!target) return;
    if (target->hitTestPoint(shot)) {
        park(bullet);
        // The hole goes where the shot struck: the aim before this shot's kick.
        const DisplayObject& aim = root.obj(kAim);
        const Point at{aim.x + row.x, aim.y + row.y};
        DisplayObject& inScene = makeHole(root, kScene, row.holeSize);
        DisplayObject& inCloseUp = makeHole(root, kCloseUp, row.holeSize);
        for (DisplayObject* decal : {&inScene, &inCloseUp}) decal->x = at.x, decal->y = at.y;
        // Shown before the kick shakes the scene: the readout is sized for the scene at rest.
        showShot(root, at, true, shotValueText(true, root.shotPoints));
        noteShot(root, shot, int(root.shotPoints.value_or(0)));
        root.shotPoints.reset();
        kick(root, kickOf(row.kickSet), true);
        root.engine.log().write("Hit Occurs2");
    } else if (bullet.hitTestObject(root.obj(kScene))) {
        root.engine.log().write("Hit Occurs");
        park(bullet);
        showShot(root, root.obj(kScene).stageToLocal(shot), false,
                 shotValueText(false, root.shotPoints));
        noteShot(root, shot, PlayShot::kMissed);
        root.shotPoints.reset();
        kick(root, kickOf(row.kickSet), false);
    }
    // Otherwise the shot point stays and is tested again on the next frame.
}

void definePaperResolvers(GameRoot& root) {
    defineRowTasks<PaperResolverRow>(root, kPaperResolvers, resolvePaper);
}

}  // namespace tenring::range
