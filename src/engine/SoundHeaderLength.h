#pragma once
#include <string_view>

#include "engine/AssetFile.h"

namespace tenring {

// Playing length in milliseconds of a sound file, read from its own headers without a codec
// library: a RIFF WAV of PCM or IEEE float samples (the whole frames of its data chunk over its
// rate), or an Ogg Vorbis stream whose last page ends the file (that page's sample position over
// the rate of the identification header). 0 for anything else, or a file whose headers do not
// say: the caller asks a codec library then.
double soundHeaderLengthMs(std::string_view bytes);
// The same, reading only the headers (and an Ogg file's last 64 KiB) from `file`.
double soundHeaderLengthMs(AssetFile& file);

}  // namespace tenring
