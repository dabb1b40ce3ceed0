#pragma once
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/BestPlay.h"
#include "engine/PlayHistory.h"

namespace tenring {

// A history of plays that lives in memory only: for tests.
class MemoryPlayHistory : public PlayHistory {
  public:
    std::optional<int64_t> add(const PlayRecord& play) override {
        if (!keeping) return std::nullopt;
        PlayRecord kept = play;
        kept.id = ++lastId_;
        if (!play.bestPlay.empty()) best_[play.level] = {lastId_, play.bestPlay};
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
    std::optional<std::pair<int64_t, std::string>> bestPlay(const std::string& level) override {
        auto it = best_.find(level);
        std::string fault;
        if (it == best_.end() || !BestPlay::decode(it->second.second, fault)) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> bestPlayLevels() override {
        std::vector<std::string> out;
        for (const auto& [level, kept] : best_) out.push_back(level);
        return out;
    }
    // Puts a kept best play in place as a store would read it (a test's damaged or changed one).
    void setBestPlay(const std::string& level, int64_t id, std::string body) {
        best_[level] = {id, std::move(body)};
    }
    bool keeping = true;  // false: as a copy of the game that does not hold the save

  private:
    int64_t lastId_ = 0;
    std::vector<PlayRecord> plays_;
    std::map<std::string, std::pair<int64_t, std::string>> best_;
};

}  // namespace tenring
