#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace tenring {

// One shot of a play: where it struck the face and what it was worth.
struct PlayShot {
    // On a paper target, the target's own coordinates: the face's centre at (0, 0), ten units a
    // ring, y down. On a range without a face (plates, cans, bottles), the scene's coordinates.
    Point at;
    // The points it scored on paper (0 on the card outside the scoring rings); on plates, cans
    // and bottles 1 for a target knocked down and 0 for anything else it struck; kMissed off the
    // card or the targets.
    int value = 0;
    static constexpr int kMissed = -1;
};

// One finished or left play of a level.
struct PlayRecord {
    int64_t id = 0;       // given by the history when the play is kept; stable for the save's life
    std::string level;    // the level's screen label
    std::string endedAt;  // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    bool finished = false;        // false: left before its end
    int score = 0;                // the play's points (0 where the level keeps no score)
    int timeMs = 0;               // the clock's time on a timed level, else the play's length
    int weaponClass = 0;          // 1 to 3; 0 in the bonus range
    std::vector<PlayShot> shots;  // in the order fired
    // A play that set a best: what replays it (BestPlay::encode), kept with it in the same
    // commit in place of the level's best play before it. Empty for any other play.
    std::string bestPlay;
};

// The plays of every level, kept beside the records of the save in tables of their own.
class PlayHistory {
  public:
    static constexpr int kKeptPerLevel = 200;  // older plays of a level are let go

    virtual ~PlayHistory() = default;
    // Keeps the play (its id is ignored) and gives its id; it reaches the save with the store's
    // next commit, whole or not at all. Nothing when this copy of the game keeps no history.
    virtual std::optional<int64_t> add(const PlayRecord& play) = 0;
    // The kept plays of a level, oldest first. A play whose stored form is damaged is left out
    // (and reported by the store).
    virtual std::vector<PlayRecord> plays(const std::string& level) = 0;
    virtual std::optional<PlayRecord> play(int64_t id) = 0;
    // How many plays of the level are kept (damaged ones included), without reading them.
    virtual int count(const std::string& level) = 0;
    // The kept form of the level's best play and the id of its play; nothing when none is kept
    // or its stored form is damaged (reported by the store).
    virtual std::optional<std::pair<int64_t, std::string>> bestPlay(const std::string& level) {
        (void)level;
        return std::nullopt;
    }
    // The levels with a kept best play, damaged ones included.
    virtual std::vector<std::string> bestPlayLevels() { return {}; }
};

}  // namespace tenring
