#pragma once
#include <stdexcept>

namespace tenring {

// The window cannot be shown: SDL found no display and fell back to one nobody sees.
class NoDisplay : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace tenring
