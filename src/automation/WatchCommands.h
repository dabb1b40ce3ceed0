#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "automation/WatchedPlay.h"

namespace tenring {

class DisplayObject;
class Game;
class Runner;

// Renders a stage to a PNG; false with a message when it cannot.
using StageShot =
    std::function<bool(DisplayObject& stage, const std::string& file, std::string& error)>;

// The kept best play of a level, read from the save's history; nothing when none is kept (or
// its row is damaged, which the store reports).
std::optional<BestPlay> keptBestPlay(GameRoot& root, const std::string& level);

// The runner's commands on kept best plays, watched headless in a game of their own:
//   watch-best LEVEL [STEPS [FILE]]  replays the level's kept best play to its end, or for at
//                  most STEPS game steps, and with FILE writes the watched game's frame there
//                  as it stands; fails when the level has no kept best play. The "Watch best"
//                  controls of the game watch the same way, to the end.
//   watched        the last watched play: {"level", "state": "finished", "mismatch" or
//                  "watching" (stopped before its end), "steps", "shots", "message"}; null
//                  before any
//   best-play LEVEL  the kept best play: {"play" (its history id), "score", "time", "steps",
//                  "inputs", "shots"}; null when none is kept
void addWatchCommands(Runner& runner, Game& game, const WatchedPlay::Setup& setup,
                      StageShot screenshot);

}  // namespace tenring
