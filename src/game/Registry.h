#pragma once

namespace tenring {

class GameRoot;

// Every room registers its screens, shared controls and frame actions on the root: what a Game
// is built with.
void registerEveryScreen(GameRoot& root);

}  // namespace tenring
