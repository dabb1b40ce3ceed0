#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Geometry.h"
#include "engine/KeyValueStore.h"

namespace tenring {

// What replays a play of a level from its entry: the save's records and the settings it started
// from, the random generator's state, every input with the game step it reached the game on, and
// after each shot the score and the newest hole to check a replay against. Kept with the history
// entry of a play that set a best.
struct BestPlay {
    // The score and the newest hole (stage units) after one shot.
    struct Checkpoint {
        int score = 0;
        std::optional<Point> hole;
    };
    // An input in the script runner's words, `step` game steps after the entry.
    struct Input {
        uint64_t step = 0;
        std::string line;
        bool operator==(const Input&) const = default;
    };

    std::string level;  // the level's screen label
    int score = 0;      // the play's points
    int timeMs = 0;     // the clock's time on a timed level, else 0
    bool leftHanded = false;
    std::string random;                                        // Random::state() at the entry
    std::vector<std::pair<std::string, StoredValue>> records;  // the save at the entry
    std::vector<Input> input;
    std::vector<Checkpoint> checkpoints;
    uint64_t steps = 0;  // game steps from the entry to the play's end

    // The kept form: one JSON object.
    std::string encode() const;
    // Reads a kept form back; nothing, with what is wrong in `fault`, for a damaged one.
    static std::optional<BestPlay> decode(const std::string& text, std::string& fault);
};

}  // namespace tenring
