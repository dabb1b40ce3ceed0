#pragma once
#include "engine/DeviceControls.h"

namespace tenring {

class GameRoot;

// What the keys and a pad do on the screen shown now: where the focus starts and stays, what the
// back keys tap, and whether they aim and fire instead.
ControlPlan controlPlan(const GameRoot& root);

}  // namespace tenring
