#pragma once

#include "engine/Geometry.h"
#include "range/FireHandlers.h"

namespace tenring {

class GameRoot;

namespace range {
// The aim tasks, the bounds tasks and the stage-level pointer-down handler, by name.
inline constexpr const char* on_enterFrame = "on_enterFrame";
inline constexpr const char* followMouse = "followMouse";
inline constexpr const char* followKeep = "followKeep";
inline constexpr const char* followKeep2 = "followKeep2";
inline constexpr const char* followKeepB1 = "followKeepB1";
inline constexpr const char* Down = "Down";

// The parallax of `followMouse`: a layer drawn against the aim stands at the negated aim over the
// layer's divisor (`num_speed` for the scene `mc_rangeScene`, `num_speed2` for the backdrop
// `backpic`).
Point parallaxOf(Point aim, double divisor);
// The aim that brings the crosshair, at the stage point `crosshair`, onto the stage point `target`
// of the scene as the parallax draws it at `aim`: the scene moves by the aim's change over its
// divisor `sceneDivisor`.
Point aimOnto(Point aim, Point crosshair, Point target, double sceneDivisor);
}  // namespace range

// The joystick handlers (`on_mouseDown`, `on_mouseUp`, `on_mouseOut`, `Down`) and the aim tasks
// (`on_enterFrame`, `followMouse`, `followKeep`, `followKeep2`, `followKeepB1`).
void defineAimPieces(GameRoot& root);

// The pieces of shooting, each family from its row table: fire handlers, paper, drill and bonus
// resolvers, ring tasks, plus the statistics tasks and `arrayFrame`. Defined by name so that
// screens can register them in their order. The weapons' sounds come from the game's content.
void defineShotPieces(GameRoot& root, range::WeaponSounds weapons);

}  // namespace tenring
