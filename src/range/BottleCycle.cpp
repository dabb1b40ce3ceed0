/*
 * Hangs each bottle's reset, landing and loss on animation frames, so the cycle's own playback
 * drives them.
 */
#include "range/BottleCycle.h"

#include <string>

#include "engine/Timeline.h"
#include "range/Shot.h"
#include "shell/GameRoot.h"

namespace tenring::range {
namespace {

// The bottle of a throw, a child of the cycle.
Timeline* bottleOf(DisplayObject& cycle, const char* bottle) {
    DisplayObject* b = cycle.child(bottle);
    // Null for a missing child or one without a timeline; both callers then skip the bottle.
    return b ? b->timeline.get() : nullptr;
}

}  // namespace

void defineBottleCycle(GameRoot& root) {
    Engine& e = root.engine;
    for (const Throw& t : kThrows) {
        e.bindFrameAction(kBottleCycleClass, t.thrown, std::string("throw_") + t.bottle,
                          [bottle = t.bottle](DisplayObject& cycle) {
                              // `standing` accepts only frame 1, so this also makes a bottle
                              // hittable again.
                              if (Timeline* b = bottleOf(cycle, bottle)) b->gotoAndStop(1);
                          });
        e.bindFrameAction(kBottleCycleClass, t.landed, std::string("land_") + t.bottle,
                          [bottle = t.bottle](DisplayObject& cycle) {
                              if (Timeline* b = bottleOf(cycle, bottle)) b->play();
                          });
    }
    // A `ThrownOff` hit jumps to frame 3, past this one, so it leaves `brojac1` alone.
    e.bindFrameAction(kThrownBottleClass, kLostBottleFrame, "lost",
                      [&root](DisplayObject&) { playOn(root, "brojac1"); });
}

}  // namespace tenring::range
