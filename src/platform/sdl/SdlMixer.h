#pragma once
#include <SDL_mixer.h>

#include <string>

namespace tenring {

// The functions of SDL_mixer the sound backend calls. The library is opened when they are first
// asked for, not at start: it pulls in a dozen codecs and synthesizers the first frame does not
// need.
#if SDL_MIXER_VERSION_ATLEAST(2, 6, 0)
#define TENRING_MIXER_MASTER_VOLUME(X) X(MasterVolume)
#else
#define TENRING_MIXER_MASTER_VOLUME(X)
#endif
// clang-format off
#define TENRING_MIXER_FUNCTIONS(X)                                                         \
    X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(ChannelFinished)         \
    X(HookMusicFinished) X(HaltChannel) X(HaltMusic) X(FreeChunk) X(FreeMusic) X(LoadMUS_RW)  \
    X(MusicDuration) X(LoadWAV_RW) X(FadeInMusicPos) X(QuickLoad_RAW) X(PlayChannelTimed)  \
    X(Volume) X(VolumeMusic) TENRING_MIXER_MASTER_VOLUME(X)
// clang-format on

struct MixerFunctions {
#define TENRING_MIXER_FIELD(name) decltype(&::Mix_##name) name = nullptr;
    TENRING_MIXER_FUNCTIONS(TENRING_MIXER_FIELD)
#undef TENRING_MIXER_FIELD
};

// SDL_mixer's functions, opening the library on the first call (from any thread); null when the
// library or one of its functions cannot be found, and then `why` (if given) says which.
const MixerFunctions* mixerFunctions(std::string* why = nullptr);

}  // namespace tenring
