#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace tenring {

class AssetFiles;
class DisplayObject;
class Engine;

struct HeadlessOptions {
    std::string storeFile;  // empty: a fresh temporary store
    uint64_t seed = 1;
    std::string script;       // a file, "-" for standard input, empty for none
    std::string layouts;      // a folder of layout files, or the pack the build made of them
    std::string soundFolder;  // the shipped sounds (NAME.ogg), whose lengths the clock plays
    const AssetFiles* files = nullptr;  // reads the pack and the sounds (null: plain files)
    bool keepGoing = false;    // report every failed expect and go on (Runner::setKeepGoing)
    std::string junitFile;     // empty: no JUnit report of the script's expects
    std::string settingsFile;  // the player's settings; empty: kept in memory for the run
    bool leftHanded = false;   // start in the left-handed layout whatever the settings say
    // Renders the stage to a PNG for the script's `screenshot` (the window backend supplies it);
    // false with a message when it cannot.
    std::function<bool(DisplayObject& stage, const std::string& file, std::string& error)>
        screenshot;
    // Runs one game step of the script in place of the engine's tick (a window plays it at real
    // speed); false stops the run there, as if the script ended.
    std::function<bool(Engine& engine)> tick;
    // Runs after the script, before the game closes (the window shows its last frame).
    std::function<void(Engine& engine)> atEnd;
};

// The lengths of the shipped sounds in the folder, read through `files`, as the headless sound
// plays them.
std::function<double(const std::string& name)> shippedSoundLengths(const std::string& folder,
                                                                   const AssetFiles& files);

// Runs the game on the headless backend (and the script, if any); returns the exit status.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tenring
