#pragma once
#include <string>

namespace tenring {

class GameRoot;
struct LevelSpec;

// The best play of each level, kept with its history entry so that it can be watched again: a
// level's entry begins gathering what replays the play (GameRoot::capture); a finished play that
// set the level's best (a higher best score, a shorter best time) is kept with it. "Watch best"
// controls show it: one beside the tile of each level with a kept best play on the select
// screens (`watch1` ...), and one on the finish panel of a new best (`finish1.watch`).

inline constexpr const char* kWatchFinishButton = "finish1.watch";

void defineBestPlays(GameRoot& root);
// At a level's entry: the save, the settings and the random state as the play starts from them.
void beginCapture(GameRoot& root, const LevelSpec& level);
// At a finished play's end, before it is kept: a play that set the level's best carries what
// replays it; the gathering ends either way.
void keepIfBest(GameRoot& root, int score);
// The select screen shown now: a control beside the tile of each level with a kept best play.
void addWatchTiles(GameRoot& root);
// The finish panel of a play that set a best: its "WATCH BEST" button beside REVIEW.
void addWatchFinishButton(GameRoot& root);

}  // namespace tenring
