#include "engine/SoundHeaderLength.h"

#include <cstdint>

namespace tenring {
namespace {

std::uint64_t little(std::string_view b, std::size_t at, int n) {
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

double wavLengthMs(std::string_view b) {
    std::uint64_t byteRate = 0;
    // Chunks follow the 12-byte RIFF header, each an id, a length and its (even-padded) body.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint64_t length = little(b, at + 4, 4);
        if (id == "fmt " && at + 20 <= b.size()) byteRate = little(b, at + 16, 4);
        if (id == "data") {
            if (byteRate == 0) return 0;
            // A data chunk cut short by the end of the file plays what it holds.
            const std::uint64_t held = std::min<std::uint64_t>(length, b.size() - (at + 8));
            return double(held) * 1000.0 / double(byteRate);
        }
        at += 8 + length + (length & 1);
    }
    return 0;
}

double oggLengthMs(std::string_view b) {
    // The identification packet opens the first page: 0x01 "vorbis", the version, the channels,
    // then the rate. The first page's header is 27 bytes and its segment table.
    if (b.size() < 28) return 0;
    const std::size_t body = 27 + std::uint8_t(b[26]);
    if (b.size() < body + 16 || b.substr(body, 7) != std::string_view("\x01vorbis", 7)) return 0;
    const std::uint64_t rate = little(b, body + 12, 4);
    if (rate == 0) return 0;
    // The last page's granule position counts the samples of the whole stream.
    for (std::size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (b.substr(at, 4) == "OggS") {
            const std::uint64_t samples = little(b, at + 6, 8);
            if (samples == ~std::uint64_t(0)) return 0;  // no page that ends a packet
            return double(samples) * 1000.0 / double(rate);
        }
        if (at == 0) return 0;
    }
}

}  // namespace

double soundHeaderLengthMs(std::string_view b) {
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE")
        return wavLengthMs(b);
    if (b.size() >= 4 && b.substr(0, 4) == "OggS") return oggLengthMs(b);
    return 0;
}

}  // namespace tenring
