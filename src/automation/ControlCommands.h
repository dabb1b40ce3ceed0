#pragma once

namespace tenring {

class Runner;
class Game;

// The runner's keyboard and gamepad commands, fed through the game's device-independent controls
// as the window's keys and pads are:
//   key NAME, key-down NAME, key-up NAME   a key pressed and let go, pressed, let go: up, down,
//                                          left, right, tab, shift, enter, space, escape, back
//   pad BUTTON, pad-down BUTTON, pad-up BUTTON   a pad button: a, b, x, y, back, start,
//                                          left-shoulder, right-shoulder, dpad-up, dpad-down,
//                                          dpad-left, dpad-right
//   pad-axis AXIS VALUE                    left-x or left-y from -1 to 1, right-trigger 0 to 1
// and the expression `focus`: the path of the control the focus ring stands on, null when none is
// drawn.
void addControlCommands(Runner& runner, Game& game);

}  // namespace tenring
