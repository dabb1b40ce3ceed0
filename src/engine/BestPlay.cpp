// The kept form of a best play, one JSON object:
//   {"level": "lev1", "score": 87, "timeMs": 0, "leftHanded": false, "random": "...",
//    "records": [["KEY", text or {field: text, number or null, ...}], ...],
//    "input": [[STEP, "LINE"], ...], "checkpoints": [[SCORE, X, Y] or [SCORE], ...],
//    "steps": N}
#include "engine/BestPlay.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace tenring {
namespace {

using Json = nlohmann::ordered_json;

// A text becomes a JSON string and a record an object. JSON has no infinity or NaN, so such a
// number is written as null and reads back as an Absentee. A field name that occurs twice keeps
// its last value.
Json valueJson(const StoredValue& v) {
    if (const auto* text = std::get_if<std::string>(&v)) return *text;
    Json o = Json::object();
    for (const Field& f : std::get<Record>(v)) {
        if (const auto* s = std::get_if<std::string>(&f.value))
            o[f.name] = *s;
        else if (const auto* d = std::get_if<double>(&f.value))
            o[f.name] = std::isfinite(*d) ? Json(*d) : Json(nullptr);
        else
            o[f.name] = nullptr;
    }
    return o;
}

// The reverse of valueJson. The ordered JSON type hands the fields back in the order they were
// written. A boolean, an array or a nested object as a field's value refuses the whole record, not
// just that field.
std::optional<StoredValue> storedValue(const Json& j) {
    if (j.is_string()) return StoredValue(j.get<std::string>());
    if (!j.is_object()) return std::nullopt;
    Record r;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.value().is_string())
            r.push_back({it.key(), it.value().get<std::string>()});
        else if (it.value().is_number())
            r.push_back({it.key(), it.value().get<double>()});
        else if (it.value().is_null())
            r.push_back({it.key(), Absentee{}});
        else
            return std::nullopt;
    }
    return StoredValue(std::move(r));
}

// Goes by value, not by notation: 87 and 87.0 both pass, 87.5 fails because trunc gives 87. The
// type test must come first, since get<double> throws on anything that is no number. The bounds
// let callers convert to an integer type afterwards without overflow.
bool wholeIn(const Json& j, double lo, double hi) {
    return j.is_number() && j.get<double>() == std::trunc(j.get<double>()) &&
           j.get<double>() >= lo && j.get<double>() <= hi;
}

}  // namespace

std::string BestPlay::encode() const {
    Json j;
    j["level"] = level;
    j["score"] = score;
    j["timeMs"] = timeMs;
    j["leftHanded"] = leftHanded;
    j["random"] = random;
    Json recs = Json::array();
    // Pairs in an array rather than members of an object, so that the order of the records and a
    // repeated key both survive.
    for (const auto& [key, value] : records) recs.push_back(Json::array({key, valueJson(value)}));
    j["records"] = std::move(recs);
    Json in = Json::array();
    for (const Input& i : input) in.push_back(Json::array({i.step, i.line}));
    j["input"] = std::move(in);
    Json cps = Json::array();
    // The length of the entry tells the two cases apart when it is read back: one element for a
    // shot without a hole, three for one with a hole.
    for (const Checkpoint& c : checkpoints)
        cps.push_back(c.hole ? Json::array({c.score, c.hole->x, c.hole->y})
                             : Json::array({c.score}));
    j["checkpoints"] = std::move(cps);
    j["steps"] = steps;
    // A text that is no UTF-8 is kept with its bad bytes replaced rather than not at all.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<BestPlay> BestPlay::decode(const std::string& text, std::string& fault) {
    // With exceptions turned off, text that does not parse yields a discarded value, which the
    // next test catches.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        fault = "it is no JSON object";
        return std::nullopt;
    }
    BestPlay p;
    // The pointers lead into `j`, which is const and lives until the return, so they stay valid
    // throughout. Null means the member is missing.
    auto member = [&](const char* name) -> const Json* {
        auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    const Json* level = member("level");
    const Json* score = member("score");
    const Json* timeMs = member("timeMs");
    const Json* left = member("leftHanded");
    const Json* random = member("random");
    const Json* records = member("records");
    const Json* input = member("input");
    const Json* checkpoints = member("checkpoints");
    const Json* steps = member("steps");
    // The first check that fails names the fault. Each tests for a missing member and a wrong type
    // before reading the value, so the plain get calls further down cannot throw, and the limits
    // make the score and the time fit an int.
    if (!level || !level->is_string() || level->get<std::string>().empty())
        fault = "it names no level";
    else if (!score || !wholeIn(*score, 0, 1e6))
        fault = "its score is no whole number from 0";
    else if (!timeMs || !wholeIn(*timeMs, 0, 2147483647.0))
        fault = "its time is no whole number of milliseconds";
    else if (!left || !left->is_boolean())
        fault = "its left-handed setting is neither true nor false";
    else if (!random || !random->is_string())
        fault = "it has no random state";
    else if (!records || !records->is_array())
        fault = "it has no records";
    else if (!input || !input->is_array())
        fault = "it has no input";
    else if (!checkpoints || !checkpoints->is_array())
        fault = "it has no checkpoints";
    else if (!steps || !wholeIn(*steps, 0, 1e12))
        fault = "its length is no whole number of steps";
    // `fault` doubles as the result of the chain above, so the caller must pass it in empty: text
    // left in it would refuse a sound play.
    if (!fault.empty()) return std::nullopt;
    p.level = level->get<std::string>();
    p.score = score->get<int>();
    p.timeMs = timeMs->get<int>();
    p.leftHanded = left->get<bool>();
    p.random = random->get<std::string>();
    p.steps = steps->get<uint64_t>();
    for (const Json& r : *records) {
        // Stays empty both for an entry that is no pair with a text key and for a value that
        // storedValue refuses, so one test covers both. The number reported counts from 1: with
        // two records kept, the next bad one is record 3.
        std::optional<StoredValue> v;
        if (r.is_array() && r.size() == 2 && r[0].is_string()) v = storedValue(r[1]);
        if (!v) {
            fault = "its record " + std::to_string(p.records.size() + 1) + " is damaged";
            return std::nullopt;
        }
        p.records.emplace_back(r[0].get<std::string>(), std::move(*v));
    }
    // The lower limit for the next input's step. Steps may repeat but not go back: after an input
    // at step 40, another at 40 passes and one at 39 is damaged. The play's length is the upper
    // limit, which is why `steps` is read before this loop.
    uint64_t last = 0;
    for (const Json& i : *input) {
        if (!i.is_array() || i.size() != 2 || !wholeIn(i[0], double(last), double(p.steps)) ||
            !i[1].is_string()) {
            fault = "its input " + std::to_string(p.input.size() + 1) + " is damaged";
            return std::nullopt;
        }
        last = i[0].get<uint64_t>();
        p.input.push_back({last, i[1].get<std::string>()});
    }
    for (const Json& c : *checkpoints) {
        // The size is settled before any element is indexed, and a size of 2, a hole with half its
        // position, is refused. Unlike the play's own score, a checkpoint's may be negative.
        const bool ok = c.is_array() && (c.size() == 1 || c.size() == 3) &&
                        wholeIn(c[0], -1e6, 1e6) &&
                        (c.size() == 1 || (c[1].is_number() && c[2].is_number()));
        if (!ok) {
            fault = "its checkpoint " + std::to_string(p.checkpoints.size() + 1) + " is damaged";
            return std::nullopt;
        }
        Checkpoint cp{c[0].get<int>(), std::nullopt};
        if (c.size() == 3) cp.hole = Point{c[1].get<double>(), c[2].get<double>()};
        p.checkpoints.push_back(cp);
    }
    return p;
}

}  // namespace tenring
