/*
 * Shows and hides panels by position alone, hiding by `y` only, and builds the coin text from the
 * saved record.
 */
#include "menus/Panels.h"

#include "platform/DisplayObject.h"
#include "shell/GameRoot.h"

namespace tenring {

void showPanel(DisplayObject& panel) {
    panel.x = kPanelShownX;
    panel.y = kPanelShownY;
}

void hidePanel(DisplayObject& panel) {
    panel.y = kPanelHiddenY;
}

std::string coinText(GameRoot& root) {
    return "Coins: " + root.saved.field("savedSNCoin", "coin1").asText();
}

}  // namespace tenring
