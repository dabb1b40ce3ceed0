#pragma once
#include <string>

namespace tenring {

// Playing length of a PCM WAV file in milliseconds, read from its header; 0 when the file is
// missing or its header cannot be read.
double wavLengthMs(const std::string& path);

}  // namespace tenring
