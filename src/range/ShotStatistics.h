#pragma once

namespace tenring {

class GameRoot;

namespace range {

// `stats1a`: a shot on the target's `stat1` counts as a hit, one elsewhere on the scene's drawn
// shape as a miss; each count rewrites the statistics record and flushes. A point on no drawn
// part of the scene, and a screen without a scene, count nothing.
void countPaperShot(GameRoot& root);

}  // namespace range
}  // namespace tenring
