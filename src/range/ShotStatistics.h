#pragma once

namespace tenring {

class GameRoot;

namespace range {

// `stats1a`: a shot on the target's `stat1` counts as a hit, one elsewhere on the scene's drawn
// shape as a miss; each count rewrites the statistics record and flushes. A point on no drawn
// part of the scene, and a screen without a scene, count nothing.
void countPaperShot(GameRoot& root);

enum class PlateLayout;
// `stats1b` (plate row) and `stats1c` (plates on stands): a shot on a standing plate is a hit, one
// elsewhere on the scene's drawn shape (a stand included) a miss.
void countPlateShot(GameRoot& root, PlateLayout layout);

}  // namespace range
}  // namespace tenring
