#pragma once
#include <algorithm>
#include <vector>

#include "engine/PlayHistory.h"

namespace tenring {

// A history of plays that lives in memory only: for tests.
class MemoryPlayHistory : public PlayHistory {
  public:
    std::optional<int64_t> add(const PlayRecord& play) override {
        if (!keeping) return std::nullopt;
        PlayRecord kept = play;
        kept.id = ++lastId_;
        plays_.push_back(std::move(kept));
        // Only the newest plays of the level stay.
        const auto ofLevel = [&](const PlayRecord& p) { return p.level == play.level; };
        auto n = std::count_if(plays_.begin(), plays_.end(), ofLevel);
        for (auto it = plays_.begin(); n > kKeptPerLevel && it != plays_.end();)
            if (ofLevel(*it)) {
                it = plays_.erase(it);
                --n;
            } else {
                ++it;
            }
        return lastId_;
    }
    std::vector<PlayRecord> plays(const std::string& level) override {
        std::vector<PlayRecord> out;
        for (const PlayRecord& p : plays_)
            if (p.level == level) out.push_back(p);
        return out;
    }
    std::optional<PlayRecord> play(int64_t id) override {
        for (const PlayRecord& p : plays_)
            if (p.id == id) return p;
        return std::nullopt;
    }
    int count(const std::string& level) override { return int(plays(level).size()); }
    bool keeping = true;  // false: as a copy of the game that does not hold the save

  private:
    int64_t lastId_ = 0;
    std::vector<PlayRecord> plays_;
};

}  // namespace tenring
