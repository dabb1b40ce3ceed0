/*
 * Holds a colour as four bytes, opaque unless told otherwise, and reads it from hexadecimal text.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace tenring {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color&) const = default;
    // "#rrggbb" or "#rrggbbaa"; nullopt when the text is not a colour.
    static std::optional<Color> parse(const std::string& text);
};

inline std::optional<Color> Color::parse(const std::string& t) {
    if ((t.size() != 7 && t.size() != 9) || t[0] != '#') return std::nullopt;
    // Reads two digits from `i`, in either case: "8f" gives 8 * 16 + 15 = 143. A bad digit gives
    // -1, which no valid pair can.
    auto hex = [&](size_t i) -> int {
        auto v = [](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            return -1;
        };
        int hi = v(t[i]), lo = v(t[i + 1]);
        return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
    };
    Color c;
    // The length test above keeps these indexes inside the text; six digits carry no alpha and get
    // 255.
    int parts[4] = {hex(1), hex(3), hex(5), t.size() == 9 ? hex(7) : 255};
    for (int p : parts)
        if (p < 0) return std::nullopt;
    c.r = uint8_t(parts[0]);
    c.g = uint8_t(parts[1]);
    c.b = uint8_t(parts[2]);
    c.a = uint8_t(parts[3]);
    return c;
}

}  // namespace tenring
