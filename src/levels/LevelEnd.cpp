/*
 * Ends a paper-target play through actions bound to animation frames. The ammunition counter first
 * reaches the frame of lastShot, then that of counterEnd, which shows the finish panel, hands the
 * score to finishPlay and pays coins. Both the score and the payment come from root.cpuScore, so
 * it must still hold the play's points at that frame.
 */
#include "levels/LevelEnd.h"

#include <string>

#include "engine/Timeline.h"
#include "levels/PlayReview.h"
#include "profile/Coins.h"
#include "range/FireButton.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

constexpr double kPanelShownY = 375;
// The close-up moves into the finish panel as one window with its mask.
constexpr double kCloseUpDx = -120, kCloseUpDy = 310;

// One payment step of a finished play: above `above` points, `coins` more.
struct Payment {
    uint32_t above;
    double coins;
};
// The steps add up and their limits are strict: 95 points pay 25 + 25 + 50 = 100, 60 pay 50, and
// 29 pay nothing.
constexpr Payment kPayments[] = {{29, 25}, {59, 25}, {89, 50}};

void payCoins(GameRoot& root, double amount) {
    coins::pay(root.openStore(), root.saved, amount, root.engine.log());
}

void lastShot(GameRoot& root) {
    if (Timeline* t = root.obj(range::kFireButton).timeline.get())
        t->gotoAndStop(range::kSpentFireButtonFrame);
}

void counterEnd(GameRoot& root, DisplayObject& counter) {
    // The counter rests here for good, whatever plays it later.
    if (counter.timeline) counter.timeline->stop();
    root.obj("finish1").y = kPanelShownY;
    finishPlay(root, int(root.cpuScore));
    for (const char* icon : {"finish1.med1", "finish1.med2", "finish1.med3"})
        if (Timeline* t = root.obj(icon).timeline.get()) t->play();
    // Picture and mask move by the same offset to stay aligned. The move is relative, so a second
    // run would shift them again; the counter is stopped above.
    for (const char* part : {"mc_rangeScene2", "targetmask1"}) {
        DisplayObject& o = root.obj(part);
        o.x += kCloseUpDx;
        o.y += kCloseUpDy;
    }
    for (const Payment& p : kPayments)
        if (root.cpuScore > p.above) payCoins(root, p.coins);
}

}  // namespace

// Shared with the drills' time panel; a mark that a panel does not have is passed over.
void hidePanelMarks(DisplayObject& panel) {
    for (const char* mark : {"new1", "med1", "med2", "med3"})
        if (DisplayObject* o = panel.child(mark)) o->alpha = 0;
}

void defineLevelEnd(GameRoot& root) {
    Engine& e = root.engine;
    e.bindFrameAction(kAmmunitionCounter, kLastShotFrame, "lastShot",
                      [&root](DisplayObject&) { lastShot(root); });
    e.bindFrameAction(kAmmunitionCounter, kCounterEndFrame, "levelEnd",
                      [&root](DisplayObject& counter) { counterEnd(root, counter); });
    e.bindFrameAction(kScorePanel, 1, "hideMarks", hidePanelMarks);
}

}  // namespace tenring
