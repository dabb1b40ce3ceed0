#pragma once
#include <string>

namespace tenring {

// Playing length of a sound file (WAV, Ogg Vorbis, ...) in milliseconds, from its header through
// libsndfile; 0 when the file is missing or cannot be read. For backends that play no samples.
double soundFileLengthMs(const std::string& path);

}  // namespace tenring
