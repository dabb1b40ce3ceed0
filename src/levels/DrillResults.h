#pragma once

namespace tenring {

class GameRoot;

// The end of a plate drill, bound to the last frame of each drill's plate counter (its class in
// the timed-result rows): the counter holds, the clock stops, the time panel shows the time, a
// faster time than the stored best is stored (both keys, one flush) and badged, and the medal and
// coins of this play's time band are shown and paid, at most once.
// The time panel (`Symbol21copy16_172`) hides its badge and medal icons on its first frame.
void defineDrillResults(GameRoot& root);

struct TimedResultRow;
// Writes the drill's medal times to the start banner and the time panel (`bands` of each).
void showDrillBands(GameRoot& root, const TimedResultRow& row);

inline constexpr const char* kTimePanel = "Symbol21copy16_172";

}  // namespace tenring
