/*
 * Loads the player's settings from a JSON file and writes them back when one changes. read()
 * collects into locals and hands them to the members once the whole document has passed, so one
 * bad key leaves the defaults in force and sets problem_. The setters skip a value already held
 * and otherwise call write(), which lays the current values over the document kept from reading.
 */
#include "engine/Settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace tenring {
namespace {

// The window's numbers: a position anywhere on a desktop of several screens, a size a screen
// can show.
constexpr int kFarthest = 100000;
// Also keeps width and height above zero together with the lower bound of 1 that read() passes.
constexpr int kLargest = 32768;

// Thrown while the document is checked and caught in read(). The place is a JSON pointer, empty
// for the document itself, which is reported as "/".
struct Fault {
    std::string where, what;
};

// Both bounds are allowed values; a missing key is a fault too, so callers need no default.
int windowNumber(const nlohmann::json& w, const char* key, int lo, int hi) {
    const auto it = w.find(key);
    if (it == w.end()) throw Fault{std::string("/window/") + key, "missing"};
    if (!it->is_number_integer())
        throw Fault{std::string("/window/") + key, "expected a whole number"};
    // Read as a real: a number past 64 bits must not wrap into the range.
    const double v = it->get<double>();
    if (v < lo || v > hi)
        throw Fault{
            std::string("/window/") + key,
            "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi)};
    // Exact, since the value is whole and within two int bounds.
    return int(v);
}

}  // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {
    read();
}

// An empty variable counts as unset, so an empty XDG_CONFIG_HOME falls through to the home folder.
std::filesystem::path Settings::defaultFile(const char* xdgConfigHome, const char* home) {
    std::filesystem::path folder;
    if (xdgConfigHome && *xdgConfigHome)
        folder = xdgConfigHome;
    else if (home && *home)
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    return folder / "tenring" / "settings.json";
}

void Settings::read() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    // An empty file gets past this, because the copy of nothing marks text as failed and not in;
    // the parser then refuses it.
    if (!in) {
        problem_ = file_.string() + ": cannot be read";
        return;
    }
    bool leftHanded = false;
    std::optional<WindowPlace> window;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw Fault{"", "expected an object"};
        if (auto it = doc.find("leftHanded"); it != doc.end()) {
            if (!it->is_boolean()) throw Fault{"/leftHanded", "expected true or false"};
            leftHanded = it->get<bool>();
        }
        if (auto it = doc.find("window"); it != doc.end()) {
            if (!it->is_object()) throw Fault{"/window", "expected an object"};
            // Once a window is given, its four numbers are required; fullscreen may be left out
            // and is then false.
            WindowPlace p;
            p.x = windowNumber(*it, "x", -kFarthest, kFarthest);
            p.y = windowNumber(*it, "y", -kFarthest, kFarthest);
            p.width = windowNumber(*it, "width", 1, kLargest);
            p.height = windowNumber(*it, "height", 1, kLargest);
            if (auto f = it->find("fullscreen"); f != it->end()) {
                if (!f->is_boolean()) throw Fault{"/window/fullscreen", "expected true or false"};
                p.fullscreen = f->get<bool>();
            }
            window = p;
        }
    } catch (const nlohmann::json::parse_error& e) {
        problem_ = file_.string() + ": not JSON (" + e.what() + ")";
        return;
    } catch (const Fault& f) {
        problem_ = file_.string() + ": " + (f.where.empty() ? "/" : f.where) + ": " + f.what;
        return;
    }
    kept_ = std::move(doc);
    leftHanded_ = leftHanded;
    leftHandedThisRun_ = leftHanded;
    window_ = window;
}

void Settings::setLeftHanded(bool on) {
    if (on == leftHanded_) return;
    // leftHandedThisRun_ is left alone, so the running game keeps its layout.
    leftHanded_ = on;
    write();
}

void Settings::setWindow(const WindowPlace& place) {
    if (window_ == place) return;
    window_ = place;
    write();
}

void Settings::write() {
    if (file_.empty()) return;
    // A file we could not use is replaced as a whole, by what this run holds.
    if (!problem_.empty()) kept_ = nlohmann::json::object();
    kept_["leftHanded"] = leftHanded_;
    if (window_)
        kept_["window"] = {{"x", window_->x},
                           {"y", window_->y},
                           {"width", window_->width},
                           {"height", window_->height},
                           {"fullscreen", window_->fullscreen}};
    // Written beside and renamed over, so a crash leaves the old file or the new one, whole.
    std::error_code ec;
    // An error here is not looked at: without the folder, opening the part file fails and is
    // reported below.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path part = file_;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << kept_.dump(2) << '\n';
        // Closing flushes what is still buffered, so a full disk shows in the check below, before
        // the old file is replaced.
        out.close();
        if (!out) {
            writeError_ = file_.string() + ": cannot be written";
            std::filesystem::remove(part, ec);
            return;
        }
    }
    std::filesystem::rename(part, file_, ec);
    if (ec) {
        // The message is built before remove() overwrites ec.
        writeError_ = file_.string() + ": cannot be written (" + ec.message() + ")";
        std::filesystem::remove(part, ec);
        return;
    }
    writeError_.clear();
    // The file is usable again, so the next write keeps kept_ instead of starting from an empty
    // object.
    problem_.clear();
}

}  // namespace tenring
