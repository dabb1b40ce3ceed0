#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace tenring {

// Where and how large the window was, in desktop pixels.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
    bool operator==(const WindowPlace&) const = default;
};

// The player's own settings, kept beside the save in a small JSON file of their own:
//   {"leftHanded": false, "window": {"x": 80, "y": 60, "width": 1334, "height": 750,
//                                    "fullscreen": false}}
// A file that cannot be used is left as it is: the defaults hold, problem() names the file and
// the fault, and the file is written again only when a setting changes. Keys this version does not
// know are kept when the file is written.
class Settings {
  public:
    // Kept in memory only: nothing is read or written.
    Settings() = default;
    // Reads `file`; an absent file holds the defaults.
    explicit Settings(std::filesystem::path file);

    // $XDG_CONFIG_HOME/tenring/settings.json, else ~/.config/tenring/settings.json; empty when
    // neither variable is set. Arguments are the variables' values (null when unset).
    static std::filesystem::path defaultFile(const char* xdgConfigHome, const char* home);

    const std::filesystem::path& file() const { return file_; }
    // Why the file was not used ("FILE: what is wrong"); empty when it was, or there is none.
    const std::string& problem() const { return problem_; }
    // Why the last write failed; empty when it did not.
    const std::string& writeError() const { return writeError_; }

    // The stick on the right and FIRE on the left, from the next start on.
    bool leftHanded() const { return leftHanded_; }
    void setLeftHanded(bool on);
    // The layout the game started with: the stored setting then, or the command line's.
    bool leftHandedThisRun() const { return leftHandedThisRun_; }
    void startLeftHanded(bool on) { leftHandedThisRun_ = on; }

    std::optional<WindowPlace> window() const { return window_; }
    void setWindow(const WindowPlace& place);

  private:
    void read();
    void write();

    std::filesystem::path file_;
    std::string problem_, writeError_;
    nlohmann::json kept_ = nlohmann::json::object();  // the file's keys, ours among them
    bool leftHanded_ = false;
    bool leftHandedThisRun_ = false;
    std::optional<WindowPlace> window_;
};

}  // namespace tenring
