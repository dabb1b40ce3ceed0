#pragma once

namespace tenring {

class GameRoot;

// The joystick handlers (`on_mouseDown`, `on_mouseUp`, `on_mouseOut`, `Down`) and the aim tasks
// (`on_enterFrame`, `followMouse`, `followKeep`, `followKeep2`, `followKeepB1`).
void defineAimPieces(GameRoot& root);

// The pieces of shooting whose behaviour lives with the targets: fire handlers, resolvers, ring,
// statistics and result tasks. Defined by name so that screens can register them in their order.
void defineShotPieces(GameRoot& root);

}  // namespace tenring
