#pragma once

namespace tenring {

class GameRoot;

// The scored bonus level "lev2e": its live score and best score with its medal, saved frame by
// frame while it runs (no coins), and its end on the third lost bottle.
//   `cpuScore2e`: the score in `cpuScoreText` and `finish1.finalscore1`, the medal icon of the
//   score on the panel (1-2 bronze, 3-4 silver, 5 and more gold; 0 changes nothing);
//   `saveScore2e`: a new best score in levelU5 (the other fields carried over), badged, and the
//   medal in levelMe2 climbing one step at a time, announced by `medalNotif1`, never going down;
//   the bottle counter (`Symbol25copy2_337`, 4 frames) holds on each frame and on its fourth shows
//   the panel and stops the bottle cycle on its first frame;
//   the score panel without coins (`Symbol21copy17_338`) hides its badge and medals on frame 1.
void defineBonusResults(GameRoot& root);

inline constexpr const char* kBottleCounterClass = "Symbol25copy2_337";
inline constexpr int kBottleCounterEndFrame = 4;
inline constexpr const char* kBonusScorePanel = "Symbol21copy17_338";

}  // namespace tenring
