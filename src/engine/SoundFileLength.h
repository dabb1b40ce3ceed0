#pragma once
#include <string>

#include "engine/AssetFiles.h"

namespace tenring {

// Playing length of a sound file (WAV, Ogg Vorbis, ...) in milliseconds, read through `files`
// from its headers, or through libsndfile where they do not tell (in a desktop build); 0 when the
// file is missing or cannot be read. For backends that play no samples.
double soundFileLengthMs(const std::string& path, const AssetFiles& files = AssetFiles::plain());

// The file of the sound `name` in `folder`: NAME.ogg (as the build makes them), or NAME.wav where
// there is no NAME.ogg.
std::string soundFilePath(const std::string& folder, const std::string& name,
                          const AssetFiles& files = AssetFiles::plain());

}  // namespace tenring
