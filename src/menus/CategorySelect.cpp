#include <string>

#include "levels/Medals.h"
#include "menus/Menus.h"
#include "menus/Panels.h"
#include "platform/Timeline.h"
#include "profile/SaveRecord.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

constexpr double kCategoryUnlockMs = 15000;

// The tasks of the range and of the level selects that the category select ends where registered.
void endLevelTasks(GameRoot& root) {
    for (const char* t : {"on_enterFrame", "followMouse", "followKeep"}) root.removeTask(t);
    root.removeStageDown("Down");
    root.removeTask("arrayFrame");
    root.removeTask("moveBulletBullet");
    for (int i = 2; i <= 8; ++i) root.removeTask("moveBulletBullet" + std::to_string(i));
    for (const char* t : {"moveBulletBullet8L11", "moveBulletBullet8L12", "moveBulletBullet8L13",
                          "moveBulletBullet9L14", "moveBulletBullet9L15", "metaBod1", "Uscore1",
                          "Uscore1b", "Uscore1d"})
        root.removeTask(t);
}

void showStars(GameRoot& root, const char* const names[3], int tally) {
    for (int i = 0; i < 3; ++i) root.obj(names[i]).visible = false;
    if (tally >= 1) root.obj(names[0]).visible = true;
    if (tally >= 36) root.obj(names[1]).visible = true;
    if (tally >= 100) root.obj(names[2]).visible = true;
}

void enterCategorySelect(GameRoot& root) {
    // 1. the shared controls
    root.obj("rew1").x = kRewardShownX;
    root.obj("menu99.Mmenu1").x = kMenuButtonX;
    // 2. no level in play
    root.cpuScore = 0;
    // 3. the options panel's level exits
    unwireLevelExits(root);
    // 4. the controls
    root.wireClicks({{"kateg1", "kateg1Click"},
                     {"kateg2", "kateg2Click"},
                     {"kateg3", "kateg3Click"},
                     {"unlockS2", "unlockS2Click"},
                     {"unlockS3", "unlockS3Click"},
                     {"back1a", "back1aClick"},
                     {"menu1a", "menu1aClick"},
                     {"bonusRange1", "bonusRange1Click"}});
    // 5, 6. statistics and coins
    root.removeTask("stats1b");
    root.addTask("stats1a");
    root.removeTask("moneyRefresh1");
    root.addTask("moneyRefresh2");
    // 7. the range
    endLevelTasks(root);
    // 8. stars by each category's completion
    static const char* const stars[3][3] = {{"star1a", "star2a", "star3a"},
                                            {"star1b", "star2b", "star3b"},
                                            {"star1c", "star2c", "star3c"}};
    for (int i = 0; i < 3; ++i)
        root.obj(stars[i][0]).visible = root.obj(stars[i][1]).visible =
            root.obj(stars[i][2]).visible = false;
    uint32_t* tallies[3] = {&root.statsCompleted1a, &root.statsCompleted2a, &root.statsCompleted3a};
    for (int c = 1; c <= 3; ++c) {
        *tallies[c - 1] = uint32_t(completionTally(root, category(c)));
        showStars(root, stars[c - 1], int(*tallies[c - 1]));
    }
    // 9. locks: a category opens when the drill ending the one before it took 15 s or less
    KeyValueStore& store = root.openStore();
    if (readPlainText(store, "levelT2a2").atMost(Value(kCategoryUnlockMs)))
        root.obj("unlockS2").visible = false;
    if (readPlainText(store, "levelT2b2").atMost(Value(kCategoryUnlockMs)))
        root.obj("unlockS3").visible = false;
}

void jumpWithClick(GameRoot& root, const char* label) {
    audio::click(root);
    root.jump(label);
}

}  // namespace

int completionTally(GameRoot& root, const Category& c) {
    int tally = 0;
    for (int level = 1; level <= 10; ++level) tally += completionPoints(levelMedal(root, c, level));
    return tally;
}

void registerCategorySelect(GameRoot& root) {
    root.defineHandler("kateg1Click",
                       [&root](const PointerInfo&) { jumpWithClick(root, "kateg1"); });
    root.defineHandler("kateg2Click",
                       [&root](const PointerInfo&) { jumpWithClick(root, "kateg2"); });
    root.defineHandler("kateg3Click",
                       [&root](const PointerInfo&) { jumpWithClick(root, "kateg4"); });
    root.defineHandler("back1aClick",
                       [&root](const PointerInfo&) { jumpWithClick(root, "gmenu"); });
    root.defineHandler("menu1aClick",
                       [&root](const PointerInfo&) { jumpWithClick(root, "gmenu"); });
    // The way into the bonus range.
    root.defineHandler("bonusRange1Click",
                       [&root](const PointerInfo&) { jumpWithClick(root, "kateg5"); });
    for (const char* lock : {"unlockS2", "unlockS3"}) {
        root.defineHandler(std::string(lock) + "Click", [&root, lock](const PointerInfo&) {
            DisplayObject& o = root.obj(lock);
            if (o.timeline) o.timeline->play();
            audio::cue(root, "Lock1");
        });
    }
    root.defineTask("moneyRefresh2", [&root] { root.obj("money_txt").setText(coinText(root)); });
    root.registerScreen("lmenu", [&root] { enterCategorySelect(root); });
}

}  // namespace tenring
