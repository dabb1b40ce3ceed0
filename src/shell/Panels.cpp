#include "shell/Panels.h"

#include "engine/DisplayObject.h"
#include "shell/GameRoot.h"

namespace tenring {

void showPanel(DisplayObject& panel) {
    panel.x = kPanelShownX;
    panel.y = kPanelShownY;
}

void hidePanel(DisplayObject& panel) {
    panel.y = kPanelHiddenY;
}

void openOptionsPanel(GameRoot& root, bool withMenuButton) {
    DisplayObject& panel = root.obj("menu99");
    showPanel(panel);
    root.obj("menu99.Mmenu1").x = withMenuButton ? kMenuButtonX : kMenuButtonHiddenX;
    // The panel runs its own button guard from its first opening on.
    root.addTask(UGscore1);
}

void closeOptionsPanel(GameRoot& root) {
    root.obj("menu99").x = kOptionsHiddenX;
    root.obj("menu99.Mmenu1").x = kMenuButtonX;
}

}  // namespace tenring
