#include "platform/Sound.h"
#include "shell/Game.h"

namespace tenring {

void registerShellScreens(GameRoot& root) {
    root.registerScreen(GameRoot::kLaunch, [&root] {
        root.wire("play1", PointerEvent::Click, "p1Click", [&root](const PointerInfo&) {
            if (auto* s = root.engine.services().sound) s->play("Click1", 0, 0);
            root.jump("gmenu");
        });
    });
    root.registerScreen("gmenu", [] {});
}

}  // namespace tenring
