#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace tenring {

class AssetFiles;
class DisplayObject;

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
};

// Runs the game on the headless backend (and the script, if any); returns the exit status.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tenring
