/*
 * Checks which lines of a DebugLog reach SDL's log output with the debug flag off and on. A
 * capture object swaps itself in as SDL's output function, each case writes one plain line and one
 * warning, and the captured text is compared with the log's own record.
 */
#include "platform/sdl/SdlLog.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tenring {
namespace {

// What reaches SDL's log output (the terminal of the window build), as "PRIORITY text".
struct CapturedSdlLog {
    std::vector<std::string> lines;
    SDL_LogOutputFunction previous = nullptr;
    void* previousData = nullptr;

    CapturedSdlLog() {
        SDL_LogGetOutputFunction(&previous, &previousData);
        // SDL keeps this object's address until the destructor runs, so the capture must not be
        // copied or moved while installed.
        SDL_LogSetOutputFunction(
            [](void* self, int, SDL_LogPriority p, const char* text) {
                // Any priority other than WARN is labelled DEBUG, so an INFO line would read the
                // same.
                static_cast<CapturedSdlLog*>(self)->lines.push_back(
                    std::string(p == SDL_LOG_PRIORITY_WARN ? "WARN " : "DEBUG ") + text);
            },
            this);
    }
    // Priorities are global to SDL, so they go back to their defaults before the next case.
    ~CapturedSdlLog() {
        SDL_LogSetOutputFunction(previous, previousData);
        SDL_LogResetPriorities();
    }
};

TEST(SdlLog, ThePlayersTerminalShowsWarningsAndTheDebugLogOnlyWhenAsked) {
    struct Case {
        bool showDebugLog;
        std::vector<std::string> shown;
    } cases[] = {
        {false, {"WARN Save file is damaged"}},
        {true, {"DEBUG New game save created option", "WARN Save file is damaged"}},
    };
    for (const auto& c : cases) {
        CapturedSdlLog sdl;
        DebugLog log;
        routeLogToSdl(log, c.showDebugLog);
        log.write("New game save created option");
        log.warn("Save file is damaged");
        EXPECT_EQ(sdl.lines, c.shown) << "--log " << c.showDebugLog;
        EXPECT_EQ(log.drain(), (std::vector<std::string>{"New game save created option",
                                                         "Save file is damaged"}))
            << "the game's own record of the log keeps every line";
    }
}

}  // namespace
}  // namespace tenring
