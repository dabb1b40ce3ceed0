#pragma once

namespace tenring {

class Runner;
class GameRoot;

// The runner's range commands, each moving the aim by the game's own parallax rule:
//   aim-at PATH     the crosshair onto the point of PATH's drawn shape nearest its bounds' centre
//   aim-into PATH   the crosshair onto the point of PATH's drawn shape deepest inside it (farthest
//                   from its edges; among equally deep points the smallest y, then the smallest x)
//   shoot PATH      aim-into PATH, a tap on the fire button `Fbtn_mc.F_btn1`, one frame
// and the expression `hole N`: the N-th entry of `root.holes` (from 0) as {"parent", "x", "y",
// "width", "height"} in its parent's coordinates, null once that decal's screen is gone.
void addRangeCommands(Runner& runner, GameRoot& root);

}  // namespace tenring
