/*
 * Splits at the first 'x' and tests both halves alike, so an empty side fails on length and a
 * second 'x' fails as a non-digit.
 */
#include "platform/sdl/WindowSizeText.h"

#include <algorithm>

namespace tenring {

bool isWindowSizeText(std::string_view text) {
    auto pixels = [](std::string_view digits) {
        return digits.size() >= 2 && digits.size() <= 5 && digits.front() != '0' &&
               std::all_of(digits.begin(), digits.end(),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    const auto x = text.find('x');
    return x != std::string_view::npos && pixels(text.substr(0, x)) && pixels(text.substr(x + 1));
}

}  // namespace tenring
