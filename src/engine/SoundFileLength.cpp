#include "engine/SoundFileLength.h"

#if defined(__EMSCRIPTEN__)
#include <fstream>
#include <iterator>

#include "engine/SoundHeaderLength.h"
#else
#include <sndfile.h>
#endif

namespace tenring {

#if defined(__EMSCRIPTEN__)
// The page carries no codec library for lengths alone: the headers say it.
double soundFileLengthMs(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return soundHeaderLengthMs(bytes);
}
#else
double soundFileLengthMs(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return 0;
    sf_close(f);
    if (info.samplerate <= 0 || info.frames <= 0) return 0;
    return double(info.frames) * 1000.0 / double(info.samplerate);
}
#endif

}  // namespace tenring
