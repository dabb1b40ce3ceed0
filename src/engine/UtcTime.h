#pragma once
#include <ctime>
#include <string>

namespace tenring {

// The time of day now in UTC, written by strftime's `format`.
inline std::string utcNow(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

}  // namespace tenring
