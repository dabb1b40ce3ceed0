#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tenring {

// The platform's debug log: never shown to the player. Lines are kept for the automation runner and
// passed to a sink (SDL_Log in the window build).
class DebugLog {
  public:
    void write(const std::string& line) {
        lines_.push_back(line);
        if (sink_) sink_(line);
    }
    // Lines written since the last drain.
    std::vector<std::string> drain() { return std::exchange(lines_, {}); }
    const std::vector<std::string>& pending() const { return lines_; }
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace tenring
