#pragma once

namespace tenring {

class Runner;
class Game;

// The commands a recording of a window play writes besides the runner's others:
//   seed N                    the random numbers go on as in a run started with --seed N
//                             (values queued by `random` still come first)
//   mouse-move X Y            the mouse moved: as `move`, and a mouse in use hides the focus ring;
//                             nothing while the keys or the pad hold the joystick
//   touch-down ID X Y         a further finger (the first one is the pointer) down on the object
//   touch-up ID X Y           under it, and lifted
//   setting left-handed yes|no   the player's stored setting, as the Controls page sets it (it
//                             takes effect at the next start)
// and the expression `left-handed`: whether this run started in the left-handed layout.
void addRecordCommands(Runner& runner, Game& game);

}  // namespace tenring
