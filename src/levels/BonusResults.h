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
//   the score panel without coins (`Symbol21copy17_338`) hides its badge and medals on frame 1;
//   "lev1e" ends on the tenth frame of its counter like a drill, its medal shown but not played
//   and no coins paid;
//   "lev3e" and "lev4e" end on the frame after their last target: the clock stops and the time
//   panel shows the time; nothing is stored or paid (no best time of theirs is kept).
void defineBonusResults(GameRoot& root);
struct ResultTaskRow;
// The bottle toss's result task: where "lev2e" keeps its best score.
const ResultTaskRow& bottleResultTask();

// The counters that end the two timed bonus levels without a stored time.
struct BonusEndRow {
    const char* screen;
    const char* counter;
    const char* counterClass;
    int frames;  // the last runs the end
};
// clang-format off
inline constexpr BonusEndRow kBonusEnds[] = {
    {"lev3e", "brojac2", "PlateYardCounter", 7},
    {"lev4e", "brojac3", "ScopeHuntCounter", 8},
};
// clang-format on

inline constexpr const char* kBottleCounterClass = "Symbol25copy2_337";
inline constexpr int kBottleCounterEndFrame = 4;
inline constexpr const char* kBonusScorePanel = "Symbol21copy17_338";

}  // namespace tenring
