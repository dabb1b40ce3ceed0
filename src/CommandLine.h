#pragma once
#include <optional>
#include <string>

#include "automation/HeadlessRun.h"
#include "platform/sdl/SdlRunLimits.h"

namespace tenring {

struct WindowOptions {
    bool fullscreen = false;
    bool showLog = false;  // the debug log on standard error
    std::string iconFile;  // the window's icon (a BMP of the data folder)
    SdlRunLimits limits;
    int width = 0, height = 0;  // --window WxH: this size for this run (not remembered)
    std::string ads = "none";   // the advertising network: "none" never fills, or "simulated"
    std::string recordFile;     // write the play to this file as a script that replays it
};

// What the command line asks of this run.
struct CommandLine {
    bool headless = false;
    HeadlessOptions options;
    WindowOptions window;
    std::string replayFile;  // --replay: play this script in the window
};

// Reads and checks the command line into `line`. Returns the exit status when the run ends here
// (--help, --version, or a bad command line, whose message is already printed), else nothing.
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& line);

}  // namespace tenring
