#pragma once
#include <string>

namespace tenring {

class GameRoot;

// Goes to the screen at `label` with a button's click.
void jumpWithClick(GameRoot& root, const std::string& label);

}  // namespace tenring
