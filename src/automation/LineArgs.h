#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

#include "automation/Runner.h"

namespace tenring {

// Refuses a line without exactly `n` words after its command: "\"CMD\" takes N argument(s)".
inline void takes(const Runner::Line& l, size_t n) {
    if (l.args.size() != n)
        throw std::invalid_argument("\"" + l.command + "\" takes " + std::to_string(n) +
                                    " argument" + (n == 1 ? "" : "s"));
}

}  // namespace tenring
