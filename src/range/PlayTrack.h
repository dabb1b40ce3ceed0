#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace tenring {

class GameRoot;

namespace range {

// The play of the level shown now, gathered shot by shot and kept in the save's history once,
// when the level ends or is left (GameRoot::playInProgress).

// A level's entry begins a play (a play still open from the screen before is kept first).
void beginPlay(GameRoot& root, const std::string& level, int weaponClass);
// A resolved shot at a stage point: on a paper target it is kept in the target's coordinates,
// elsewhere in the scene's. `value` as PlayShot::value.
void noteShot(GameRoot& root, Point stage, int value);
// The level's end: the play is kept as finished, with `score` and, on a timed level, the clock's
// time. Nothing when no play is open.
void endPlay(GameRoot& root, int score);
// Leaving the screen: an open play with at least one shot is kept as left (one never fired at
// is no play).
void leavePlay(GameRoot& root);

}  // namespace range
}  // namespace tenring
