#pragma once
#include <string_view>

#include "engine/Geometry.h"

namespace tenring {

class DisplayObject;
class GameRoot;

namespace range {

// The objects of a range screen that the shot cycle names.
inline constexpr std::string_view kShotPoint = "Bullet";
inline constexpr std::string_view kCrosshair = "player2";
inline constexpr std::string_view kAim = "mcPlayer";
inline constexpr std::string_view kScene = "mc_rangeScene";
inline constexpr std::string_view kCloseUp = "mc_rangeScene2";
inline constexpr std::string_view kTarget = "mc_rangeScene.mc_in.t1";

// Where the shot point waits between shots: off the stage and off every scene.
inline constexpr Point kParkingSpot{3970, 3552};

// The stage position of the shot point.
Point shotPoint(GameRoot& root);
void park(DisplayObject& shotPoint);
// Parked, the shot point lies off every scene at every aim the bounds allow, shaken or not (the
// layout tests check it), so the tasks that look at it have nothing to test.
bool parked(const DisplayObject& shotPoint);
// Plays an animation on from the frame it stands on.
void playOn(GameRoot& root, std::string_view path);

}  // namespace range
}  // namespace tenring
