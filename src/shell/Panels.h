#pragma once

namespace tenring {

class DisplayObject;
class GameRoot;

// Panels are shown by moving them into view and hidden by moving them far outside the stage.
constexpr double kPanelShownX = 667, kPanelShownY = 375;
constexpr double kPanelHiddenY = 2000;
// The shared controls' places: the options panel `menu99` put away, its menu button `Mmenu1` in
// its place or put away on the menu screens, the rewarded-video button `rew1` shown or hidden.
constexpr double kOptionsHiddenX = -1200;
constexpr double kMenuButtonX = -349;
constexpr double kMenuButtonHiddenX = -3000;
constexpr double kRewardShownX = 697, kRewardBonusX = 667, kRewardHiddenX = 3000;

// The options panel's button guard, registered from the panel's first opening on.
inline constexpr const char* UGscore1 = "UGscore1";

void showPanel(DisplayObject& panel);
void hidePanel(DisplayObject& panel);

// The options panel (shared control `menu99`): opened from a menu screen with its menu button put
// away, or from a level with it in place.
void openOptionsPanel(GameRoot& root, bool withMenuButton);
void closeOptionsPanel(GameRoot& root);

}  // namespace tenring
