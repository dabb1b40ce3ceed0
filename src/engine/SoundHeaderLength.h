#pragma once
#include <string_view>

namespace tenring {

// Playing length in milliseconds of a sound file's bytes, read from its own headers without a
// codec library: a RIFF WAV (PCM or IEEE float, its data chunk over its byte rate) or an Ogg
// Vorbis stream (the last page's sample position over the rate of its identification header).
// 0 for anything else, or a file too short to say.
double soundHeaderLengthMs(std::string_view bytes);

}  // namespace tenring
