#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tenring {

// The platform's debug log: never shown to the player. Lines are kept for the automation runner and
// passed to a sink (SDL's log in the window build). A warning is a line like any other for the
// runner; the sink is told it is one, so that a terminal that hides the debug lines still shows it.
class DebugLog {
  public:
    enum class Level { Debug, Warning };
    using Sink = std::function<void(Level, const std::string&)>;

    void write(const std::string& line) { add(Level::Debug, line); }
    void warn(const std::string& line) { add(Level::Warning, line); }
    // Lines written since the last drain.
    std::vector<std::string> drain() { return std::exchange(lines_, {}); }
    const std::vector<std::string>& pending() const { return lines_; }
    void setSink(Sink sink) { sink_ = std::move(sink); }

  private:
    void add(Level level, const std::string& line) {
        lines_.push_back(line);
        if (sink_) sink_(level, line);
    }
    std::vector<std::string> lines_;
    Sink sink_;
};

}  // namespace tenring
