#include "shell/Handedness.h"

#include "engine/DisplayObject.h"

namespace tenring {

void mirrorLevelControls(DisplayObject& screen) {
    for (const char* name : {"joystick", "Joy_okvir", "Fbtn_mc", "gun1"}) {
        DisplayObject* o = screen.child(name);
        if (!o) continue;
        o->x = kStageWidth - o->x;
        // A picture mirrored, not only moved: the gun still points in towards the range.
        if (std::string_view(name) == "gun1") o->scaleX = -o->scaleX;
    }
}

}  // namespace tenring
