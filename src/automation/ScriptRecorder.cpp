#include "automation/ScriptRecorder.h"

#include <charconv>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/Ads.h"
#include "engine/Engine.h"
#include "engine/Settings.h"

namespace tenring {
namespace {

// A number as a script writes it: the shortest text that reads back as the same double.
std::string num(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

bool plainWord(const std::string& w) {
    return !w.empty() && w.find_first_of(" \t\n\v\f\r\"'#") == std::string::npos;
}

std::string adLine(const AdEventInfo& info) {
    switch (info.event) {
        case AdEvent::Received:
            return std::string("ad received ") + (info.rewardedVideo ? "rewarded" : "interstitial");
        case AdEvent::Reward:
            return "ad reward " + info.rewardType + " " + num(info.rewardAmount);
        case AdEvent::VideoStarted:
            return "ad started";
        case AdEvent::VideoClosed:
            return "ad closed";
    }
    return {};
}

}  // namespace

ScriptRecorder::ScriptRecorder(Engine& engine, std::ostream& out, Hooks hooks)
    : engine_(engine), out_(out), hooks_(std::move(hooks)) {}

std::string ScriptRecorder::storeLine(const std::string& key, const StoredValue& value) {
    using Json = nlohmann::ordered_json;
    Json j;
    if (auto* text = std::get_if<std::string>(&value)) {
        j = *text;
    } else {
        j = Json::object();
        for (const auto& f : std::get<Record>(value)) {
            if (auto* s = std::get_if<std::string>(&f.value))
                j[f.name] = *s;
            else if (auto* d = std::get_if<double>(&f.value))
                j[f.name] = *d;
            else
                j[f.name] = nullptr;
        }
    }
    std::string k = key;
    if (!plainWord(key)) {
        if (key.find_first_of(" \t\n\v\f\r") != std::string::npos) return {};
        k = Json(key).dump();
    }
    // A text that is not UTF-8 has no JSON form: such a value is left out (and said so) rather
    // than changed.
    try {
        return "store " + k + " " + j.dump();
    } catch (const nlohmann::json::exception&) {
        return {};
    }
}

void ScriptRecorder::begin(uint64_t seed, KeyValueStore& store) {
    const Settings* settings = engine_.services().settings;
    const bool leftHanded = settings && settings->leftHandedThisRun();
    out_ << "# A play recorded in the window; `tenring --headless"
         << (leftHanded ? " --left-handed" : "") << " --script FILE` replays it.\n"
         << "seed " << seed << "\n";
    // The layout is chosen as the game starts, by the command line: the script checks it.
    if (settings)
        out_ << "setting left-handed " << (settings->leftHanded() ? "yes" : "no") << "\n"
             << "expect left-handed " << (leftHanded ? "true" : "false") << "\n";
    for (const std::string& key : store.keys()) {
        const auto value = store.readKept(key);
        if (!value) continue;
        const std::string line = storeLine(key, *value);
        if (line.empty())
            engine_.log().warn("recording: the stored value of \"" + key +
                               "\" cannot be written as a script line and is left out");
        else
            out_ << line << "\n";
    }
    out_.flush();
}

void ScriptRecorder::write(uint64_t beforeStep, const std::string& line) {
    if (beforeStep > written_) {
        out_ << "frames " << beforeStep - written_ << "\n";
        written_ = beforeStep;
    }
    out_ << line << "\n";
    out_.flush();  // a play cut short by a crash keeps what it recorded
}

void ScriptRecorder::noteAdReady(uint64_t beforeStep) {
    if (!hooks_.adReady) return;
    const bool ready = hooks_.adReady();
    if (ready == adReady_) return;
    adReady_ = ready;
    write(beforeStep, ready ? "ad ready yes" : "ad ready no");
}

void ScriptRecorder::input(const std::string& line) {
    const std::string word = line.substr(0, line.find(' '));
    // A release still lets go of what the game holds (a key or a press from before the ad); a
    // release of what it never got changes nothing.
    const bool release = word == "key-up" || word == "pad-up" || word == "pad-axis" ||
                         word == "touch-up" || (word == "up" && pointerHeld_);
    if (!release && hooks_.adOnScreen && hooks_.adOnScreen()) return;
    if (word == "down") pointerHeld_ = true;
    if (word == "up") pointerHeld_ = false;
    // The game asks whether a video is ready only in answer to input: the answer is set first.
    noteAdReady(engine_.frame());
    write(engine_.frame(), line);
}

void ScriptRecorder::app(bool active) {
    write(engine_.frame(), active ? "app activate" : "app deactivate");
}

void ScriptRecorder::adEvent(const AdEventInfo& info) {
    // Delivered inside a step, which a replay's injected event reaches as that step begins.
    const uint64_t step = engine_.frame() > 0 ? engine_.frame() - 1 : 0;
    noteAdReady(step);
    write(step, adLine(info));
}

void ScriptRecorder::end(const std::string& screen) {
    if (engine_.frame() > written_) {
        out_ << "frames " << engine_.frame() - written_ << "\n";
        written_ = engine_.frame();
    }
    out_ << "expect screen " << (screen.empty() ? "null" : nlohmann::json(screen).dump()) << "\n";
    out_.flush();
}

}  // namespace tenring
