/*
 * Walks a write-ahead log held whole in memory and works out how much of it can still be read. The
 * header is tested first, and its checksum seeds a running sum that each following frame has to
 * continue. The walk stops at the first frame that breaks this chain, and a second pass from there
 * looks for a commit that would be lost. The log itself is only read; the verdict, its reason and
 * the readable length go into the result.
 */
#include "platform/sqlite/WalCheck.h"

#include <array>

namespace tenring {

namespace {

constexpr std::uint32_t kMagic = 0x377f0682;  // the low bit gives the checksums' byte order
constexpr std::uint32_t kVersion = 3007000;
constexpr std::size_t kHeader = 32;
constexpr std::size_t kFrameHeader = 24;

std::uint32_t bigEndian(std::string_view b, std::size_t at) {
    auto u = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

std::uint32_t word(std::string_view b, std::size_t at, bool big) {
    if (big) return bigEndian(b, at);
    auto u = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(b[at + i])); };
    return u(3) << 24 | u(2) << 16 | u(1) << 8 | u(0);
}

// The running checksum of the log over whole pairs of words.
void addChecksum(std::string_view b, std::size_t at, std::size_t n, bool big,
                 std::array<std::uint32_t, 2>& s) {
    // The second sum takes in the first one as just updated, so the two lines cannot be swapped;
    // both wrap at 32 bits. Words 1 and 2 on sums of 0 give 1 and then 3.
    for (std::size_t i = at; i + 8 <= at + n; i += 8) {
        s[0] += word(b, i, big) + s[1];
        s[1] += word(b, i + 4, big) + s[0];
    }
}

bool validPageSize(std::uint32_t n) {
    return n >= 512 && n <= 65536 && (n & (n - 1)) == 0;
}

}  // namespace

WalCheck checkWriteAheadLog(std::string_view b) {
    WalCheck out;
    if (b.size() < kHeader) return out;  // read as an empty log
    const std::uint32_t magic = bigEndian(b, 0);
    const bool big = (magic & 1) != 0;
    const std::uint32_t pageSize = bigEndian(b, 8);
    const std::size_t frame = kFrameHeader + (validPageSize(pageSize) ? pageSize : 512);
    const std::uint32_t salt[2] = {bigEndian(b, 16), bigEndian(b, 20)};
    std::array<std::uint32_t, 2> sum{0, 0};
    bool headerOk =
        (magic & ~1u) == kMagic && bigEndian(b, 4) == kVersion && validPageSize(pageSize);
    if (headerOk) {
        addChecksum(b, 0, 24, big, sum);
        headerOk = sum[0] == bigEndian(b, 24) && sum[1] == bigEndian(b, 28);
    }
    // The second word of a frame's header is nonzero only in a frame that ends a commit.
    auto commits = [&](std::size_t at) { return bigEndian(b, at + 4) != 0; };
    if (!headerOk) {
        for (std::size_t at = kHeader; at + frame <= b.size(); at += frame) {
            if (!commits(at)) continue;
            out.damaged = true;
            out.why = "its header fails its checksum, so none of its commits can be read";
            break;
        }
        return out;
    }
    out.keepBytes = kHeader;
    std::size_t at = kHeader;
    for (; at + frame <= b.size(); at += frame) {
        const bool salted = bigEndian(b, at + 8) == salt[0] && bigEndian(b, at + 12) == salt[1];
        // The sum covers the first 8 bytes of the frame's header and its page, but not the salt or
        // the stored sums. It goes on from the frame before, so one bad frame ends the readable
        // part.
        std::array<std::uint32_t, 2> next = sum;
        addChecksum(b, at, 8, big, next);
        addChecksum(b, at + kFrameHeader, pageSize, big, next);
        if (!salted || bigEndian(b, at) == 0 || next[0] != bigEndian(b, at + 16) ||
            next[1] != bigEndian(b, at + 20))
            break;
        sum = next;
        // Good frames after the last commit do not count. With pages of 4096 bytes and the last
        // commit in frame 2, this stays at 32 + 2 * 4120 = 8272 even if frame 3 holds.
        if (commits(at)) out.keepBytes = at + frame;
    }
    const std::size_t stop = at;
    // Starts at the failed frame itself, since its own commit is lost too. The salt alone decides
    // here, as the running sum is already broken.
    for (; at + frame <= b.size(); at += frame) {
        const bool salted = bigEndian(b, at + 8) == salt[0] && bigEndian(b, at + 12) == salt[1];
        if (!salted || !commits(at)) continue;
        out.damaged = true;
        out.why = "frame " + std::to_string((stop - kHeader) / frame + 1) +
                  " fails its checksum, so the commits from there on cannot be read";
        break;
    }
    return out;
}

}  // namespace tenring
