#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

#include "automation/Runner.h"
#include "catalogue/LevelSpec.h"

namespace tenring {

// Refuses a line without exactly `n` words after its command: "\"CMD\" takes N argument(s)".
inline void takes(const Runner::Line& l, size_t n) {
    if (l.args.size() != n)
        throw std::invalid_argument("\"" + l.command + "\" takes " + std::to_string(n) +
                                    " argument" + (n == 1 ? "" : "s"));
}

// Refuses a word that names no level of the game: "no level \"WORD\"".
inline void checkLevel(const std::string& word) {
    if (!findLevel(word)) throw std::invalid_argument("no level \"" + word + "\"");
}

}  // namespace tenring
