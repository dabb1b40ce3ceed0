#pragma once
#include "shell/Panels.h"

namespace tenring {

class GameRoot;

// Off the level screens the options panel's menu button leaves no level.
void unwireLevelExits(GameRoot& root);

// The options panel's handlers and tasks (`SensUP1`, ..., `Strelica1`, `UGscore1`, `c1Click`).
void defineOptionsPanel(GameRoot& root);

}  // namespace tenring
