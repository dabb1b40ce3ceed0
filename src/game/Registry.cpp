#include "game/Registry.h"

#include "ads/GameAds.h"
#include "catalogue/Content.h"
#include "game/ControlPlan.h"
#include "game/Launch.h"
#include "game/ScreenTaskRules.h"
#include "levels/Levels.h"
#include "levels/ResultTasks.h"
#include "menus/ControlsPage.h"
#include "menus/MainMenu.h"
#include "menus/Menus.h"
#include "menus/Panels.h"
#include "range/Aim.h"
#include "shell/GameRoot.h"

namespace tenring {

// The composition root: the only place that knows every room.
void registerEveryScreen(GameRoot& root) {
    defineAimPieces(root);
    root.saved.useSchema(gameContent().records());
    defineShotPieces(root, gameContent().weaponSounds());
    defineResultTasks(root);
    defineOptionsPanel(root);
    ads::defineAdHandlers(root);
    setScreenTaskRules(root.taskRules, gameContent());
    registerLaunch(root);
    registerMainMenu(root);
    registerCategorySelect(root);
    registerLevelSelects(root);
    registerLevels(root);
    registerArmory(root);
    root.controlPlan = [&root] { return controlPlan(root); };
    // The shared controls: the options panel and the rewarded-video button.
    if (root.layouts.hasSymbol("OptionsPanel")) root.addShared("menu99", "OptionsPanel");
    if (root.layouts.hasSymbol("RewardButton")) root.addShared("rew1", "RewardButton");
    // The Controls page, over every screen, opened from the options panel.
    registerControlsPage(root);
}

}  // namespace tenring
