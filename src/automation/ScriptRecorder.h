#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/KeyValueStore.h"

namespace tenring {

class Engine;
struct AdEventInfo;

// Writes a play in the window as a runner script that replays it headless: the seed, the player's
// left-handed setting and the layout the run started in, the save as it stood at the start
// (`store` lines), then every input, app notification and ad event with the
// game step it reached the game on (`frames N` between them), and at the end the steps to the last
// frame and the screen the play ended on.
//
// The input reaches the game at once, between steps, as a script's commands do
// (Engine::deliverNow): so a replay meets each event at the same point of the game's event order
// as the play did.
class ScriptRecorder {
  public:
    struct Hooks {
        // What the advertising network answers when asked whether a rewarded video is ready.
        std::function<bool()> adReady;
        // True while the network's own ad covers the game and takes the input: what the player
        // does to that ad is the network's, not the game's, and a replay has no such ad. Only the
        // releases of what the game holds are still written.
        std::function<bool()> adOnScreen;
    };
    ScriptRecorder(Engine& engine, std::ostream& out, Hooks hooks);

    // The script's head: the seed the play's random numbers start from, the settings and the
    // save's contents.
    void begin(uint64_t seed, KeyValueStore& store);
    // An input, in the script's words, as it reaches the game.
    void input(const std::string& line);
    // An app notification: written even while an ad is on screen.
    void app(bool active);
    // An ad event as the game receives it, in a step's event phase.
    void adEvent(const AdEventInfo& info);
    // The steps to the last frame and the screen the play ended on ("" for the launch screen).
    void end(const std::string& screen);

    // The `store` line that writes this value under this key; empty when a script cannot write it
    // (a key with white space in it).
    static std::string storeLine(const std::string& key, const StoredValue& value);

  private:
    void write(uint64_t beforeStep, const std::string& line);
    void noteAdReady(uint64_t beforeStep);

    Engine& engine_;
    std::ostream& out_;
    Hooks hooks_;
    uint64_t written_ = 0;      // the game steps the script has run so far
    bool adReady_ = false;      // what the replay's network answers: no until the script says
    bool pointerHeld_ = false;  // the script pressed the pointer and has not released it
};

}  // namespace tenring
