/*
 * Loads the library under call_once, so threads arriving together wait for one attempt, and a
 * failed attempt is not repeated by later calls.
 */
#include "platform/sdl/LateLibrary.h"

#include <SDL.h>

namespace tenring {

bool LateLibrary::open() {
    std::call_once(once_, [this] {
        handle_ = SDL_LoadObject(file_.c_str());
        if (!handle_) error_ = SDL_GetError();
    });
    return handle_ != nullptr;
}

void* LateLibrary::function(const char* name) {
    if (!open()) return nullptr;
    void* f = SDL_LoadFunction(handle_, name);
    if (!f) error_ = file_ + " has no " + name;
    return f;
}

}  // namespace tenring
