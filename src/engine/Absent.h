#pragma once
#include <stdexcept>
#include <string>

namespace tenring {

// Thrown by a lookup of an object the current screen does not show, or of a record that is not
// loaded yet. Only the dispatchers catch it: the step stops there, what it did stays done.
class Absent : public std::runtime_error {
  public:
    explicit Absent(const std::string& what) : std::runtime_error(what) {}
};

// Runs one step of a dispatcher: an Absent thrown inside stops only this step.
template <class F>
void runGuarded(F&& f) {
    try {
        f();
    } catch (const Absent&) {
    }
}

}  // namespace tenring
