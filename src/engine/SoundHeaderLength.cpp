#include "engine/SoundHeaderLength.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tenring {
namespace {

// `n` bytes of the file from `at`, fewer at its end; the view holds until the next read.
using ReadAt = std::function<std::string_view(std::uint64_t at, std::size_t n)>;

// A little-endian number of `n` bytes at `at`, or none when the file ends first.
std::optional<std::uint64_t> little(const ReadAt& read, std::uint64_t at, int n) {
    const std::string_view b = read(at, std::size_t(n));
    if (b.size() < std::size_t(n)) return std::nullopt;
    std::uint64_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[std::size_t(i)]);
    return v;
}

// Sample formats whose frames are a fixed number of bytes: PCM and IEEE float, named directly or
// through WAVE_FORMAT_EXTENSIBLE's sub-format.
bool wholeFrames(const ReadAt& read, std::uint64_t fmt) {
    const auto tag = little(read, fmt, 2);
    if (tag == 0xFFFE) {
        const auto sub = little(read, fmt + 24, 2);
        return sub == 1 || sub == 3;
    }
    return tag == 1 || tag == 3;
}

double wavLengthMs(const ReadAt& read, std::uint64_t size) {
    std::optional<std::uint64_t> rate, frameBytes;
    // Chunks follow the 12-byte RIFF header, each an id, a length and its (even-padded) body.
    for (std::uint64_t at = 12; at + 8 <= size;) {
        const std::string id(read(at, 4));
        const auto length = little(read, at + 4, 4);
        if (!length) return 0;
        if (id == "fmt " && *length >= 16) {
            if (!wholeFrames(read, at + 8)) return 0;
            rate = little(read, at + 12, 4);
            frameBytes = little(read, at + 20, 2);
        }
        if (id == "data") {
            if (!rate || !frameBytes || *rate == 0 || *frameBytes == 0) return 0;
            // A data chunk cut short by the end of the file plays what it holds.
            const std::uint64_t held = std::min<std::uint64_t>(*length, size - (at + 8));
            return double(held / *frameBytes) * 1000.0 / double(*rate);
        }
        at += 8 + *length + (*length & 1);
    }
    return 0;
}

// An Ogg page's header: 27 bytes, its segment table, then the body the table measures.
constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kLongestPage = kPageHeader + 255 + 255 * 255;

double oggLengthMs(const ReadAt& read, std::uint64_t size) {
    // The identification packet opens the first page: 0x01 "vorbis", the version, the channels,
    // then the rate.
    const auto segments = little(read, 26, 1);
    const auto serial = little(read, 14, 4);
    if (!segments || !serial) return 0;
    const std::uint64_t body = kPageHeader + *segments;
    if (read(body, 7) != std::string_view("\x01vorbis", 7)) return 0;
    const auto rate = little(read, body + 12, 4);
    if (!rate || *rate == 0) return 0;
    // The last page of the stream, which ends the file: its sample position counts the samples of
    // the whole stream. Another stream's page last, or bytes after it, is for a codec library.
    const std::uint64_t from = size - std::min<std::uint64_t>(size, kLongestPage);
    const std::string tail(read(from, std::size_t(size - from)));
    if (tail.size() < kPageHeader) return 0;
    for (std::size_t at = tail.size() - kPageHeader;; --at) {
        if (tail.compare(at, 4, "OggS") == 0) {
            const std::string_view page = std::string_view(tail).substr(at);
            const ReadAt inPage = [&](std::uint64_t i, std::size_t n) {
                return i >= page.size() ? std::string_view() : page.substr(std::size_t(i), n);
            };
            const std::size_t count = std::uint8_t(page[26]);
            std::uint64_t length = kPageHeader + count;
            for (std::size_t i = 0; i < count && kPageHeader + i < page.size(); ++i)
                length += std::uint8_t(page[kPageHeader + i]);
            if (length == page.size()) {
                const auto samples = little(inPage, 6, 8);
                if (little(inPage, 14, 4) != serial || !samples || *samples == ~std::uint64_t(0))
                    return 0;
                return double(*samples) * 1000.0 / double(*rate);
            }
        }
        if (at == 0) return 0;
    }
}

double lengthMs(const ReadAt& read, std::uint64_t size) {
    const std::string_view head = read(0, 12);
    if (head.size() == 12 && head.substr(0, 4) == "RIFF" && head.substr(8, 4) == "WAVE")
        return wavLengthMs(read, size);
    if (head.size() >= 4 && head.substr(0, 4) == "OggS") return oggLengthMs(read, size);
    return 0;
}

}  // namespace

double soundHeaderLengthMs(std::string_view b) {
    return lengthMs(
        [b](std::uint64_t at, std::size_t n) {
            return at >= b.size() ? std::string_view() : b.substr(std::size_t(at), n);
        },
        b.size());
}

double soundHeaderLengthMs(AssetFile& file) {
    std::string bytes, why;
    const std::uint64_t size = file.size();
    return lengthMs(
        [&](std::uint64_t at, std::size_t n) {
            const std::size_t held =
                at >= size ? 0 : std::size_t(std::min<std::uint64_t>(n, size - at));
            bytes.resize(held);
            if (held > 0 && !file.readAt(at, bytes.data(), held, why)) bytes.clear();
            return std::string_view(bytes);
        },
        size);
}

}  // namespace tenring
