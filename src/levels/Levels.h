#pragma once

namespace tenring {

class GameRoot;

// The level-select screens "kateg1", "kateg2", "kateg4", the bonus select "kateg5", their start
// handlers and unlock tasks.
void registerLevelSelects(GameRoot& root);
// The 34 level screens: entries by the catalogue, the menu button, the exits.
void registerLevels(GameRoot& root);

}  // namespace tenring
