#pragma once

namespace tenring {

class DisplayObject;
class GameRoot;

// The end of a paper-target level, bound to the classes of its animations:
//   the ammunition counter (`Symbol33_108`, 30 frames) spends the fire button on frame 11 and on
//   frame 30 shows the finish panel, plays its medal icons, moves the close-up into it and pays
//   the play's coins;
//   the score panel (`Symbol21copy_115`) hides its badge and medal icons on its first frame;
//   a shot's press of the fire button passes over the spent frame while ammunition remains.
void defineLevelEnd(GameRoot& root);

// Every variant of the finish panel starts a play with its new-best badge and medal icons hidden.
void hidePanelMarks(DisplayObject& panel);

// The ammunition counter's class and the frames that end a level.
inline constexpr const char* kAmmunitionCounter = "Symbol33_108";
inline constexpr int kLastShotFrame = 11;
inline constexpr int kCounterEndFrame = 30;
// The score panel with coins.
inline constexpr const char* kScorePanel = "Symbol21copy_115";

}  // namespace tenring
