#pragma once
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tenring {

// The paths that lookups of the current screen's objects missed since the last read, each once,
// in the order of their first miss. A miss still stops its step (see Absent); this only writes it
// down, so that a script can tell that a screen's handlers found everything they name. The list
// holds at most the distinct paths the code names, however long a run goes between reads.
class AbsentLog {
  public:
    void note(std::string_view path) {
        if (seen_.emplace(path).second) order_.emplace_back(path);
    }
    std::vector<std::string> drain() {
        seen_.clear();
        return std::exchange(order_, {});
    }

  private:
    std::set<std::string, std::less<>> seen_;
    std::vector<std::string> order_;
};

}  // namespace tenring
