#pragma once
#include <string_view>

namespace tenring {

// Whether `text` names a window size as --window takes it: WIDTHxHEIGHT in pixels, each a number
// of two to five digits that does not start with 0 (1334x750).
bool isWindowSizeText(std::string_view text);

}  // namespace tenring
