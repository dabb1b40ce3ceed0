/*
 * Helpers the shot tasks share; the shot point's own coordinates double as the flag that tells
 * whether a shot is waiting to be resolved.
 */
#include "range/Shot.h"

#include "engine/Timeline.h"
#include "shell/GameRoot.h"

namespace tenring::range {

Point shotPoint(GameRoot& root) {
    return root.obj(kShotPoint).localToStage({0, 0});
}

void park(DisplayObject& shotPoint) {
    shotPoint.x = kParkingSpot.x;
    shotPoint.y = kParkingSpot.y;
}

bool parked(const DisplayObject& shotPoint) {
    // Exact comparison works because park stores these same constants.
    return shotPoint.x == kParkingSpot.x && shotPoint.y == kParkingSpot.y;
}

void playOn(GameRoot& root, std::string_view path) {
    // An object without a timeline is left as it is.
    if (Timeline* t = root.obj(path).timeline.get()) t->play();
}

}  // namespace tenring::range
