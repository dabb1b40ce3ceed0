#pragma once

namespace tenring {

class GameRoot;

// The Controls page: the keys and the pad buttons, and the left-handed setting. It lies over
// every screen (in the overlay layer, as `controlsPage`) and opens from the options panel's
// CONTROLS button. Registered after the shared controls exist.
void registerControlsPage(GameRoot& root);

}  // namespace tenring
