#pragma once
#include <string>

namespace tenring {

class GameRoot;

// The History page: charts of a level's kept plays (score or time per play over the last 50 with
// the best and the mean, group size per play) and of every play (accuracy per weapon class, drill
// times per drill), drawn over the screen it is opened from; its back button takes it away.
// It is reached from a small control beside each played level's tile on the select screens and
// from the profile.

inline constexpr const char* kHistoryPage = "playHistory";

void defineHistoryPage(GameRoot& root);
// The select screen shown now: a control beside the tile of each level that has kept plays.
void addHistoryTiles(GameRoot& root);
// The main menu: a history button on the profile panel.
void addProfileHistory(GameRoot& root);
void openHistory(GameRoot& root, const std::string& level);

}  // namespace tenring
