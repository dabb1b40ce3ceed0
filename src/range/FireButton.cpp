#include "range/FireButton.h"

#include "engine/Timeline.h"
#include "shell/GameRoot.h"

namespace tenring::range {
namespace {

constexpr int kPressFirstFrame = kSpentFireButtonFrame + 1;

// Ammunition remains until the counter has passed its last round; a level without a counter
// never runs out.
bool ammunitionRemains(GameRoot& root) {
    const DisplayObject* counter = root.find("brojac1");
    return !counter || !counter->timeline || counter->timeline->currentFrame() <= kRounds;
}

}  // namespace

bool fireButtonSpent(GameRoot& root) {
    const Timeline* t = root.obj(kFireButton).timeline.get();
    return t && t->currentFrame() == kSpentFireButtonFrame;
}

void defineFireButton(GameRoot& root) {
    // A shot plays the button on from its ready frame: it goes straight into the press.
    root.engine.bindFrameAction(kFireButtonClass, kSpentFireButtonFrame, "press",
                                [&root](DisplayObject& button) {
                                    if (button.timeline && ammunitionRemains(root))
                                        button.timeline->gotoAndPlay(kPressFirstFrame);
                                });
}

}  // namespace tenring::range
