#include "engine/SoundFileLength.h"

#include <sndfile.h>

namespace tenring {

double soundFileLengthMs(const std::string& path) {
    SF_INFO info{};
    SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
    if (!f) return 0;
    sf_close(f);
    if (info.samplerate <= 0 || info.frames <= 0) return 0;
    return double(info.frames) * 1000.0 / double(info.samplerate);
}

}  // namespace tenring
