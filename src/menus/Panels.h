#pragma once
#include <string>

namespace tenring {

class DisplayObject;
class GameRoot;

// Panels are shown by moving them into view and hidden by moving them far outside the stage.
constexpr double kPanelShownX = 667, kPanelShownY = 375;
constexpr double kPanelHiddenY = 2000;
constexpr double kOptionsHiddenX = -1200;
constexpr double kMenuButtonX = -349;         // the options panel's menu button in its place
constexpr double kMenuButtonHiddenX = -3000;  // and put away on the menu screens
constexpr double kRewardShownX = 697, kRewardBonusX = 667, kRewardHiddenX = 3000;

void showPanel(DisplayObject& panel);
void hidePanel(DisplayObject& panel);

// "Coins: " followed by the balance.
std::string coinText(GameRoot& root);

// The options panel (shared control `menu99`): opened from a menu screen with its menu button put
// away, or from a level with it in place.
void openOptionsPanel(GameRoot& root, bool withMenuButton);
void closeOptionsPanel(GameRoot& root);
// Off the level screens the options panel's menu button leaves no level.
void unwireLevelExits(GameRoot& root);

// Sets the rank title `rank1a` and the profile panel's `rankIN1` wherever the screen shows them.
void refreshRankTitle(GameRoot& root);

// The options panel's handlers and tasks (`SensUP1`, ..., `Strelica1`, `UGscore1`, `c1Click`).
void defineOptionsPanel(GameRoot& root);

}  // namespace tenring
