#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Geometry.h"

namespace tenring {

class DisplayObject;
class GameRoot;

namespace range {

// What a player is shown of each resolved shot beside the objects the game's steps name: the
// newest hole ringed until the next shot, and the shot's value rising where it landed. Both are
// drawn as adornments of the scene and the close-up, so they move, shake and are masked with them
// while no path, bound, hit test or tap meets them; they play no sound.

// Names the adornment layers and their pieces (what tests read back).
inline constexpr const char* kReadoutLayer = "shotReadout";
inline constexpr const char* kNewestMark = "newestHole";
inline constexpr const char* kShotValue = "shotValue";

// How a shot's value reads: its points, "0" on the card outside the scoring rings, "MISS" off it.
std::string shotValueText(bool onCard, const std::optional<uint32_t>& points);

// A shot resolved at `at` (the scene's coordinates, which the close-up shares): the old mark
// goes, the new one rings the hole (when the shot made one), and the value rises over the scene.
void showShot(GameRoot& root, Point at, bool madeHole, const std::string& value);

// The adornment layer of an object, made on first use.
DisplayObject& readoutLayer(DisplayObject& owner);

}  // namespace range
}  // namespace tenring
