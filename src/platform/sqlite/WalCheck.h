#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tenring {

// What a write-ahead log's own checksums say about it, read the way SQLite reads it when it
// rebuilds its index: the header, then frame after frame while each carries the header's salt and
// its running checksum holds. A log is damaged when that reading stops short of a frame of the
// header's salt that ends a commit (so the commit would be lost without a word), or when its
// header fails while it holds a frame that ends a commit. Frames after the last commit (a write
// cut off by a crash) and frames of an older salt (left from before the log restarted) are normal.
struct WalCheck {
    bool damaged = false;
    std::string why;              // for the log line and the player, when damaged
    std::uint64_t keepBytes = 0;  // the length that holds the header and every readable commit
};

WalCheck checkWriteAheadLog(std::string_view bytes);

}  // namespace tenring
