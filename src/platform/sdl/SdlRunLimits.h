#pragma once
#include <string>

namespace tenring {

// What a run of the loop stops at, for smoke tests and captures.
struct SdlRunLimits {
    long maxTicks = -1;       // quit after this many game ticks (negative: run until closed)
    std::string captureFile;  // write the last frame shown to this PNG before quitting
};

}  // namespace tenring
