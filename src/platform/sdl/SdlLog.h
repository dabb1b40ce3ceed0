#pragma once
#include "engine/DebugLog.h"

namespace tenring {

// What the window build writes on standard error: warnings and errors always, the game's debug
// log only when asked (`--log`). Every line goes through SDL's log, so a phone's system log gets
// the same lines at their priorities.
void routeLogToSdl(DebugLog& log, bool showDebugLog);

}  // namespace tenring
