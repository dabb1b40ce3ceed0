/*
 * Gives the game's log a sink that passes its lines to SDL's application category, whose priority
 * decides whether the debug ones show.
 */
#include "platform/sdl/SdlLog.h"

#include <SDL.h>

namespace tenring {

void routeLogToSdl(DebugLog& log, bool showDebugLog) {
    SDL_LogSetPriority(SDL_LOG_CATEGORY_APPLICATION,
                       showDebugLog ? SDL_LOG_PRIORITY_DEBUG : SDL_LOG_PRIORITY_WARN);
    log.setSink([](DebugLog::Level level, const std::string& line) {
        // The text is passed as an argument because a percent sign in it would otherwise be read
        // as a format.
        if (level == DebugLog::Level::Warning)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
        else
            SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s", line.c_str());
    });
}

}  // namespace tenring
