#include "platform/sdl/SdlMixer.h"

#include "platform/sdl/LateLibrary.h"

namespace tenring {

const MixerFunctions* mixerFunctions(std::string* why) {
#if defined(__EMSCRIPTEN__)
    // A page loads no libraries of its own later: the mixer is linked into the game.
    (void)why;
    static const MixerFunctions linked = [] {
        MixerFunctions f;
#define TENRING_MIXER_LINKED(name) f.name = &::Mix_##name;
        TENRING_MIXER_FUNCTIONS(TENRING_MIXER_LINKED)
#undef TENRING_MIXER_LINKED
        return f;
    }();
    return &linked;
#else
    static LateLibrary library(TENRING_MIXER_LIBRARY);
    static std::string error;
    static const MixerFunctions* const found = []() -> const MixerFunctions* {
        static MixerFunctions f;
        bool all = true;
#define TENRING_MIXER_LOOKUP(name)                                               \
    f.name = reinterpret_cast<decltype(f.name)>(library.function("Mix_" #name)); \
    all = all && f.name != nullptr;
        TENRING_MIXER_FUNCTIONS(TENRING_MIXER_LOOKUP)
#undef TENRING_MIXER_LOOKUP
        if (!all) error = library.error();
        return all ? &f : nullptr;
    }();
    if (!found && why) *why = error;
    return found;
#endif
}

}  // namespace tenring
