#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace tenring {

struct HeadlessOptions {
    std::string storeFile;       // empty: a fresh temporary store
    uint64_t seed = 1;
    std::string script;          // a file, "-" for standard input, empty for none
    std::string layoutDir;       // the layouts to load
};

// Runs the game on the headless backend (and the script, if any); returns the exit status.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tenring
