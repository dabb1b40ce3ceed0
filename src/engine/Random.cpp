/*
 * Writes the generator and its queued values as one text and reads them back.
 */
#include "engine/Random.h"

#include <sstream>

namespace tenring {

std::string Random::state() const {
    std::ostringstream out;
    out << gen_ << ' ' << queued_.size();
    // Seventeen digits restore a double exactly.
    out.precision(17);
    for (double v : queued_) out << ' ' << v;
    return out.str();
}

bool Random::restore(const std::string& text) {
    std::istringstream in(text);
    std::mt19937_64 gen;
    size_t n = 0;
    // A queued value takes at least one character, so a larger count is refused before the loop.
    if (!(in >> gen >> n) || n > text.size()) return false;
    std::deque<double> queued;
    for (size_t i = 0; i < n; ++i) {
        double v = 0;
        if (!(in >> v) || !(v >= 0 && v < 1)) return false;
        queued.push_back(v);
    }
    if (!(in >> std::ws).eof()) return false;
    gen_ = gen;
    queued_ = std::move(queued);
    return true;
}

}  // namespace tenring
