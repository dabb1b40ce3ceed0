#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/BestPlay.h"
#include "engine/Geometry.h"

namespace tenring {

class AssetFiles;
class Engine;
class Game;
class GameRoot;
class HeadlessAds;
class HeadlessSound;
class HeadlessVibration;
class MemoryStoreOpener;
class Runner;
class Settings;

// A kept best play replayed from what it started from, in a game of its own: its own engine
// (display tree, clock, timers, random numbers), its own root (holes, score, channels), silent
// sound on its own clock and a store in memory seeded with the kept records. Nothing of it
// reaches the player's game or save. After every step the score and the newest hole of each shot
// are checked against the kept ones: a play that no longer matches (the level's rules changed
// since) stops there and says so instead of showing a different play.
class WatchedPlay {
  public:
    enum class State { Playing, Finished, Mismatch };
    // What a game is built from: the layouts and the shipped sounds, read through `files`.
    struct Setup {
        std::string layouts;
        std::string soundFolder;
        const AssetFiles* files = nullptr;
    };

    // Builds the game and enters the level as the play entered it. Throws LayoutError.
    WatchedPlay(const BestPlay& play, const Setup& setup);
    ~WatchedPlay();
    WatchedPlay(const WatchedPlay&) = delete;
    WatchedPlay& operator=(const WatchedPlay&) = delete;

    // Delivers the inputs that reached the play before its next step (a window runs the step).
    void deliverDue();
    // Checks what the step reached; false once the play is over (finished or no longer matching).
    bool afterStep();
    // One whole step: the inputs due, the step, the check.
    bool step();

    State state() const { return state_; }
    // What the screen says of a play that no longer matches; empty otherwise.
    const std::string& message() const { return message_; }
    int shotsSeen() const { return int(seen_); }
    uint64_t stepsRun() const;  // game steps since the level's entry
    const BestPlay& play() const { return play_; }
    Engine& engine() { return *engine_; }
    GameRoot& root();
    // The close control's place on the stage.
    Rect closeBounds() const { return close_; }

  private:
    void check(const std::vector<BestPlay::Checkpoint>& reached);
    void mismatch(const std::string& what);
    void showBanner();

    BestPlay play_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<HeadlessSound> sound_;
    std::unique_ptr<HeadlessVibration> vibration_;
    std::unique_ptr<MemoryStoreOpener> stores_;
    std::unique_ptr<HeadlessAds> ads_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Game> game_;
    std::ostringstream said_;  // what the input's lines print (nothing anyone reads)
    std::unique_ptr<Runner> runner_;
    uint64_t from_ = 0;  // the watched game's step at the level's entry
    size_t nextInput_ = 0;
    size_t seen_ = 0;  // checkpoints met so far
    State state_ = State::Playing;
    std::string message_;
    Rect close_;
};

}  // namespace tenring
