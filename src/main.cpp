// Tenring: picks the window or the headless backend from the command line, then runs the loop.
#include <CLI/CLI.hpp>

#include <iostream>

#include "automation/HeadlessRun.h"

int main(int argc, char** argv) {
    CLI::App app{"Tenring: a target-shooting game"};
    bool headless = false;
    tenring::HeadlessOptions options;
    options.layoutDir = std::string(TENRING_ASSET_DIR) + "/layouts";
    app.add_flag("--headless", headless, "Run without a window, on the game clock (for scripts and tests)");
    app.add_option("--store", options.storeFile, "Keep the save in this file instead of the player's data folder");
    app.add_option("--seed", options.seed, "Seed of the random numbers");
    app.add_option("--script", options.script, "Run this automation script (- for standard input); needs --headless");
    app.add_option("--layouts", options.layoutDir, "Load the screens from this folder of layout files")->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return e.get_exit_code() == 0 ? 0 : (code == 0 ? 0 : 2);
    }
    if (!options.script.empty() && !headless) {
        std::cerr << "tenring: --script needs --headless" << std::endl;
        return 2;
    }
    if (headless) return tenring::runHeadless(options, std::cout, std::cerr);
    std::cerr << "tenring: the window backend is not built yet; use --headless" << std::endl;
    return 1;
}
