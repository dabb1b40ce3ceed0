/*
 * Plays the click sound, then jumps to the screen at `label`.
 */
#include "menus/ClickJump.h"

#include "shell/Audio.h"
#include "shell/GameRoot.h"

namespace tenring {

void jumpWithClick(GameRoot& root, const std::string& label) {
    audio::click(root);
    root.jump(label);
}

}  // namespace tenring
