#include "game/Registry.h"

#include "ads/GameAds.h"
#include "catalogue/Content.h"
#include "catalogue/LevelSpec.h"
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
namespace {

// The menus' ways on: the main menu's stage button and the category select's buttons. (Not the
// launch screen's play button: the main menu built aside would add to what the launch screen
// holds, which is kept near what its first frame needs.)
constexpr std::pair<const char*, const char*> kMenuWays[] = {
    {"gmenu", "lmenu"}, {"lmenu", "kateg1"}, {"lmenu", "kateg2"}, {"lmenu", "kateg4"}};

// Along the menus' ways on; while a select screen shows, any of its levels; in a level, its
// select screen.
std::vector<std::string> screensAheadOf(const std::string& from) {
    std::vector<std::string> out;
    for (const auto& [on, to] : kMenuWays)
        if (from == on) out.emplace_back(to);
    for (const CategoryDef& c : gameContent().catalogue().categories)
        for (const LevelSpec& l : levelSpecs()) {
            if (l.category != c.number) continue;
            if (from == c.selectScreen)
                out.push_back(l.label);
            else if (from == l.label)
                out.emplace_back(c.selectScreen);
        }
    return out;
}

}  // namespace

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
    root.screensAhead = screensAheadOf;
    // The shared controls: the options panel and the rewarded-video button.
    if (root.layouts.hasSymbol("OptionsPanel")) root.addShared("menu99", "OptionsPanel");
    if (root.layouts.hasSymbol("RewardButton")) root.addShared("rew1", "RewardButton");
    // The Controls page, over every screen, opened from the options panel.
    registerControlsPage(root);
}

}  // namespace tenring
