#pragma once
#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Geometry.h"

namespace tenring {

class Engine;
class SdlWindow;

// Plays a script's game steps in the window at real speed, drawing them as they run. The player
// watches and steers the playback, never the game:
//   Space, P         pause and go on
//   Right arrow, .   one step on (and paused)
//   F                double speed and back
//   Escape           end the replay (as closing the window does)
// Shown as a watched best play inside the game, it also ends on a pad's B or Back, the device's
// back key, or a click on its close control.
class SdlReplay {
  public:
    // `name`: what the window's title calls the playback.
    explicit SdlReplay(SdlWindow& window, std::string name = "replay");

    // Runs one game step once real time (or a step key) asks for it; false when the player ended
    // the replay.
    bool step(Engine& engine);
    // Shows the last frame until the player closes the window.
    void hold(Engine& engine);
    // Ends the replay after this many steps, and at the script's end without holding its last
    // frame (a run with a time limit).
    void stopAfter(long steps) { stepsLeft_ = steps; }

    // Also ends on a click inside this part of the stage, on a pad's B or Back and on the
    // device's back key (a playback inside the game, which the player leaves to play on).
    void leaveOn(Rect close);
    // Shows the last frame for `ms` of real time at most, or until the player ends the playback.
    void holdFor(Engine& engine, int ms);
    bool ended() const { return ended_; }
    // Puts back into the window's queue the releases it took of the keys held when leaving was
    // turned on, so that the game lets go of what it held before the playback.
    void giveBackReleases();

    bool paused() const { return paused_; }
    bool fast() const { return fast_; }

  private:
    // Handles the window's events; false when the replay is to end.
    bool poll();
    // Shows the frame when it changed, at most as often as a display refreshes.
    void show(Engine& engine);
    void retitle(const char* state);

    SdlWindow& window_;
    std::string name_;
    Rect close_;
    bool leaveKeys_ = false;
    std::vector<SDL_Event> releases_;
    std::set<int> heldAtStart_;  // scancodes
    bool paused_ = false;
    bool fast_ = false;
    bool stepOnce_ = false;
    bool ended_ = false;
    long stepsLeft_ = -1;    // negative: no limit
    bool clockSet_ = false;  // false: the next step is due at once and the pace starts from it
    Uint64 due_ = 0;
    Uint64 shownAt_ = 0;
};

}  // namespace tenring
