#pragma once

namespace tenring {

class DisplayObject;

// The left-handed layout of a screen's new objects: the joystick and its frame, the fire button
// and the gun picture beside it change sides, mirrored about the stage's centre line (the gun
// picture turned to face the other way). Names, paths and everything else stay as they are.
void mirrorLevelControls(DisplayObject& screen);

}  // namespace tenring
