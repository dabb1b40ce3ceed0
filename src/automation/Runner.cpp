/*
 * Reads a script line by line and drives the game with it, comparing what the game then shows with
 * what the script expects. Commands and expressions live in two tables, each entry pairing a check
 * with the function that does the work. run() first parses and checks every line, and only a
 * script without a bad line is started; the handlers rely on this and parse their words again
 * without guarding them. Most lines go to their command's handler, but `expect` is carried out by
 * run() itself, through splitExpect, evaluate and jsonMatches. Each refused, failed, passed or
 * skipped expectation is kept in outcomes_.
 */
#include "automation/Runner.h"

#include "automation/AdCommands.h"
#include "automation/ControlCommands.h"
#include "automation/HistoryCommands.h"
#include "automation/RangeCommands.h"
#include "automation/RecordCommands.h"
#include "automation/StateExpressions.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Layout.h"
#include "engine/Sound.h"
#include "engine/Timeline.h"
#include "platform/headless/HeadlessSound.h"
#include "shell/Game.h"

namespace tenring {
namespace {

using Json = nlohmann::json;

// White space as the words of a line see it: a line of only these is blank.
constexpr const char* kSpace = " \t\n\v\f\r";

// Gives an empty string for a blank line, which run() relies on to pass over lines that hold only
// a comment.
std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(kSpace);
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(kSpace);
    return s.substr(b, e - b + 1);
}

// Any run of white space separates two words, so the original spacing is lost. Whatever needs its
// spaces, such as a JSON value, has to be cut from Line::rest instead.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

double parseNumber(const std::string& w, const char* what) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(w, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // stod accepts a number followed by other text, so the count of characters used must equal the
    // word's length: "12px" uses 2 of 4 and is refused. A number out of double's range throws in
    // stod and ends up here with 0 used; "inf" and "nan" are read in full and fall to the isfinite
    // test.
    if (used != w.size() || !std::isfinite(v))
        throw std::invalid_argument(std::string("expected ") + what + ", got \"" + w + "\"");
    return v;
}

// Goes through a double, so "1e3" is a count of 1000 while "2.5" and "-1" are refused. The upper
// bound keeps the conversion to long in range even where long has 32 bits.
long parseCount(const std::string& w, const char* what) {
    double v = parseNumber(w, what);
    if (v < 0 || v != std::floor(v) || v > 1e9)
        throw std::invalid_argument(std::string("expected ") + what + ", got \"" + w + "\"");
    return long(v);
}

// Comes first in a check, because the tests and handlers after it index l.args directly.
void argc(const Runner::Line& l, size_t n) {
    if (l.args.size() != n)
        throw std::invalid_argument("\"" + l.command + "\" takes " + std::to_string(n) +
                                    " argument" + (n == 1 ? "" : "s"));
}

// These names must agree with the branches of propOf: a name listed only here would pass the check
// and read as null, and a branch missing here could not be reached from a script.
const std::vector<std::string>& propNames() {
    static const std::vector<std::string> names = {"x",        "y",     "width",     "height",
                                                   "rotation", "alpha", "visible",   "text",
                                                   "frame",    "label", "takesTaps", "shown"};
    return names;
}

// A store key as a script writes it: a bare word, or the same key as a JSON string ("levelO1"
// and levelO1 name one record). Any other quote is a typo of form, refused rather than read as a
// key that is never there.
std::string storeKey(const std::string& w) {
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') {
        // With exceptions off, bad JSON yields a discarded value, which is no string and so falls
        // through to the throw below, as does the empty key.
        const Json j = Json::parse(w, nullptr, false);
        if (j.is_string() && !j.get<std::string>().empty()) return j.get<std::string>();
    } else if (w.find_first_of("\"'") == std::string::npos) {
        return w;
    }
    throw std::invalid_argument("expected a key, bare or as a JSON string, got " + w);
}

// Splits "PATH.PROP" at the last dot when the tail is a property name.
bool splitProp(const std::string& e, std::string& path, std::string& prop) {
    // "mcPlayer.x" gives the path "mcPlayer" and the property "x"; "Fbtn_mc.F_btn1" is refused
    // because its tail is no property. A leading dot is refused since it leaves no path. Both
    // outputs may be written even when the answer is false.
    const auto dot = e.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    prop = e.substr(dot + 1);
    path = e.substr(0, dot);
    for (const auto& p : propNames())
        if (p == prop) return true;
    return false;
}

// A property the object has no part for, such as the text of an object without text or the frame
// of one without a timeline, reads as null rather than as an error.
Json propOf(const DisplayObject& o, const std::string& prop) {
    if (prop == "x") return o.x;
    if (prop == "y") return o.y;
    if (prop == "width") return o.width();
    if (prop == "height") return o.height();
    if (prop == "rotation") return o.rotation;
    if (prop == "alpha") return o.alpha;
    if (prop == "visible") return o.visible;
    if (prop == "text") return o.text ? Json(o.text->text) : Json(nullptr);
    if (prop == "frame") return o.timeline ? Json(o.timeline->currentFrame()) : Json(nullptr);
    if (prop == "label") {
        if (!o.timeline) return nullptr;
        std::string l = o.timeline->currentLabel();
        // A frame without a label reads as null, so a script need not tell it apart from an object
        // without a timeline.
        return l.empty() ? Json(nullptr) : Json(l);
    }
    if (prop == "takesTaps") return o.takesTaps;
    if (prop == "shown") return o.shown();
    return nullptr;
}

Json fieldToJson(const FieldValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* d = std::get_if<double>(&v)) {
        // Whole values become integers so that they print as 3 and not 3.0. The bound lies just
        // under 2^53, where a double still holds each whole number exactly, and it also keeps
        // infinity away from the cast.
        if (*d == std::floor(*d) && std::fabs(*d) < 9e15) return static_cast<long long>(*d);
        return *d;
    }
    return nullptr;
}

Json storedToJson(const StoredValue& v) {
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    Json o = Json::object();
    // This Json sorts its keys, so the printed order is not the record's order; of two fields with
    // the same name the later one wins.
    for (const auto& f : std::get<Record>(v)) o[f.name] = fieldToJson(f.value);
    return o;
}

// How deep a JSON text nests its arrays and objects ("[1]" is 1 deep, "1" is 0), read without
// recursion, so a value of any depth is measured safely before anything walks it.
size_t nestingDepth(const std::string& json) {
    // Brackets count only outside strings: {"a":"[","b":[1]} is 2 deep, since the "[" in the first
    // value is text. A backslash inside a string skips the next character, so an escaped quote
    // does not end it. The text need not be valid JSON, hence the guard that keeps a stray closing
    // bracket from wrapping depth below 0.
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// A script's JSON values nest at most this deep: every value of the game is far shallower, and
// printing or comparing one walks it by recursion.
constexpr size_t kMaxValueDepth = 64;

void checkDepth(const std::string& json) {
    const size_t depth = nestingDepth(json);
    if (depth > kMaxValueDepth)
        throw std::invalid_argument("the JSON value nests " + std::to_string(depth) +
                                    " deep; a value nests at most " +
                                    std::to_string(kMaxValueDepth) + " deep");
}

// The JSON of `store`: an object is a record (fields in the order the script wrote them), a
// string a plain text, null removes the key. Throws std::invalid_argument for anything else.
std::optional<StoredValue> jsonToStored(const std::string& text) {
    // Measured before parsing, so a value nested too deeply is refused before a tree of it is
    // built.
    checkDepth(text);
    nlohmann::ordered_json j;
    try {
        // The ordered type is what keeps the fields in the script's order; the Json used elsewhere
        // here would sort them.
        j = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(std::string("bad JSON: ") + e.what());
    }
    // An empty optional tells the `store` command to remove the key; it does not stand for a
    // failure, which is thrown.
    if (j.is_null()) return std::nullopt;
    if (j.is_string()) return StoredValue(j.get<std::string>());
    if (!j.is_object())
        throw std::invalid_argument("a stored value is an object, a string or null");
    Record rec;
    // A record is flat: a field that is true, false, an array or an object is refused. A null
    // field is kept as an Absentee, unlike a null in place of the whole value.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string())
            rec.push_back({it.key(), v.get<std::string>()});
        else if (v.is_number())
            rec.push_back({it.key(), v.get<double>()});
        else if (v.is_null())
            rec.push_back({it.key(), Absentee{}});
        else
            throw std::invalid_argument("field \"" + it.key() +
                                        "\" must be a string, a number or null");
    }
    return StoredValue(rec);
}

// The most words an expression takes (`handlers PATH EVENT`).
constexpr int kMaxExpressionWords = 3;

// Splits the text of `expect` into the expression and the longest JSON tail that parses. The
// tail can only begin after one of the expression's first words, so at most that many tails are
// parsed, each once: a long value costs one pass, not one per space in it.
bool splitExpect(const std::string& rest, std::string& expr, std::string& json) {
    // Tails are tried from the left, so the longest valid one wins. For `hole 0 {"x":1}` the tail
    // after the first word, `0 {"x":1}`, is no JSON value; the one after the second word is, which
    // leaves `hole 0` as the expression.
    auto isGap = [&rest](size_t i) { return rest[i] == ' ' || rest[i] == '\t'; };
    size_t i = 0;
    for (int word = 0; word < kMaxExpressionWords && i < rest.size(); ++word) {
        while (i < rest.size() && !isGap(i)) ++i;  // the word
        // The text ends with this word, so there is no tail left to try and the split fails.
        if (i == rest.size()) break;
        std::string tail = trim(rest.substr(i));
        if (!tail.empty() && Json::accept(tail)) {
            expr = trim(rest.substr(0, i));
            json = std::move(tail);
            return true;
        }
        while (i < rest.size() && isGap(i)) ++i;
    }
    return false;
}

// The commands that stand for what a player, the device or the ad network does to the game.
bool reachesGameAsInput(const std::string& command) {
    // A new command that acts as input has to be named here as well, or run() will carry it out
    // without noting it. Commands such as `jump`, `store` and `frames` are left out and so are not
    // noted.
    static const char* const kInput[] = {
        "ad",     "aim",  "aim-at",     "aim-into",   "app",      "down",   "key",    "key-down",
        "key-up", "move", "pad",        "pad-axis",   "pad-down", "pad-up", "random", "seed",
        "shoot",  "tap",  "mouse-move", "touch-down", "touch-up", "up"};
    return std::find(std::begin(kInput), std::end(kInput), command) != std::end(kInput);
}

}  // namespace

// From here on only ctx_ may be used, as ctx has been moved from. The game is dereferenced at once
// and must not be null; the game and both streams must outlive the runner, which keeps referring
// to them.
Runner::Runner(RunnerContext ctx, std::ostream& out, std::ostream& err)
    : ctx_(std::move(ctx)), out_(out), err_(err) {
    registerCommands();
    addAdCommands(*this, ctx_.ads);
    addRangeCommands(*this, ctx_.game->root());
    addControlCommands(*this, *ctx_.game);
    addRecordCommands(*this, *ctx_.game);
    addHistoryCommands(*this, ctx_.game->root());
}

double Runner::parseNumber(const std::string& word, const char* what) {
    // The qualified name reaches the function above; an unqualified call would find this member
    // and recurse without end.
    return tenring::parseNumber(word, what);
}

void Runner::addExpression(const std::string& word,
                           std::function<void(const std::vector<std::string>&)> check,
                           ExprFn eval) {
    // A word registered twice keeps the later pair.
    exprs_[word] = {std::move(check), std::move(eval)};
}

bool Runner::jsonMatches(const Json& e, const Json& a) {
    return matchesWithin(e, a, kMaxValueDepth);
}

// Each level of nesting uses up one of depthLeft, so the recursion is bounded whatever the game
// hands back. From 64, the 64th nested array still has 1 left and its numbers compare normally,
// while an array inside it arrives with 0 and does not match.
bool Runner::matchesWithin(const Json& e, const Json& a, size_t depthLeft) {
    // Comes before the type test because the library gives integers and fractions different types:
    // without it an expected 3 would not match 3.0. The tolerance is absolute, whatever the size
    // of the numbers.
    if (e.is_number() && a.is_number()) return std::fabs(e.get<double>() - a.get<double>()) <= 1e-6;
    if (e.type() != a.type()) return false;
    if (e.is_structured() && depthLeft == 0) return false;  // deeper than any script's value
    if (e.is_array()) {
        if (e.size() != a.size()) return false;
        for (size_t i = 0; i < e.size(); ++i)
            if (!matchesWithin(e[i], a[i], depthLeft - 1)) return false;
        return true;
    }
    if (e.is_object()) {
        // With equal sizes, finding each expected key in the actual object is enough to show that
        // neither has an extra one.
        if (e.size() != a.size()) return false;
        for (auto it = e.begin(); it != e.end(); ++it)
            if (!a.contains(it.key()) || !matchesWithin(it.value(), a[it.key()], depthLeft - 1))
                return false;
        return true;
    }
    return e == a;
}

// Uses the caller's tick when there is one, otherwise the engine's own. A tick that returns false
// throws Stopped, which leaves the handler in mid-command and is caught in run().
void Runner::runFrames(long n) {
    for (long i = 0; i < n; ++i) {
        if (!ctx_.tick)
            ctx_.game->engine().tick();
        else if (!ctx_.tick())
            throw Stopped{};
    }
}

// Tries the same forms in the same order as evaluate(): a registered word, a root field, then
// PATH.PROP. The two must stay in step, because evaluate() does not test its input again.
void Runner::checkExpr(const std::string& expr) const {
    const auto w = words(expr);
    if (w.empty()) throw std::invalid_argument("missing expression");
    if (auto it = exprs_.find(w[0]); it != exprs_.end()) {
        it->second.check(w);
        return;
    }
    if (w.size() == 1 && w[0].rfind("root.", 0) == 0) {
        const std::string f = w[0].substr(5);
        if (!ctx_.game->root().hasField(f))
            throw std::invalid_argument("no root field \"" + f + "\"");
        return;
    }
    std::string path, prop;
    // Only the form is checked. Whether the object exists depends on the screen shown when the
    // line runs, so a path that is not there passes here and reads as null later.
    if (w.size() == 1 && splitProp(w[0], path, prop)) return;
    throw std::invalid_argument("unknown expression \"" + expr + "\"");
}

// Needs an expression that checkExpr has accepted: the first word is taken without testing for an
// empty text, and the result of splitProp is ignored.
Runner::Json Runner::evaluate(const std::string& expr) {
    const auto w = words(expr);
    if (auto it = exprs_.find(w[0]); it != exprs_.end()) return it->second.eval(w);
    GameRoot& root = ctx_.game->root();
    if (w[0].rfind("root.", 0) == 0) return root.field(w[0].substr(5));
    std::string path, prop;
    splitProp(w[0], path, prop);
    const DisplayObject* o = root.find(path);
    return o ? propOf(*o, prop) : Json(nullptr);
}

// Fills the tables with the basic commands. The checks run before any line of the script has had
// an effect, so they may test only what does not depend on earlier lines, such as a word's form or
// a screen's name.
void Runner::registerCommands() {
    GameRoot& root = ctx_.game->root();
    Engine& engine = ctx_.game->engine();

    addCommand("frames", {[](const Line& l) { argc(l, 1), parseCount(l.args[0], "a frame count"); },
                          [this](const Line& l) { runFrames(parseCount(l.args[0], "")); }});
    addCommand("wait", {[](const Line& l) { argc(l, 1), parseCount(l.args[0], "milliseconds"); },
                        [this, &engine](const Line& l) {
                            // The end is fixed once, so the wait is rounded up to whole frames:
                            // were a frame 40 ms, a wait of 100 would end after the third, at 120.
                            // The small margin keeps rounding in the clock from costing one frame
                            // more.
                            const double until = engine.nowMs() + double(parseCount(l.args[0], ""));
                            while (engine.nowMs() + 1e-9 < until) runFrames(1);
                        }});
    // Real time, with the game standing still: for a run that shares its save with another.
    addCommand("sleep", {[](const Line& l) { argc(l, 1), parseCount(l.args[0], "milliseconds"); },
                         [](const Line& l) {
                             // Blocks this thread without a tick, so no frame runs meanwhile.
                             std::this_thread::sleep_for(
                                 std::chrono::milliseconds(parseCount(l.args[0], "")));
                         }});
    addCommand("jump", {[&root](const Line& l) {
                            argc(l, 1);
                            if (!root.hasScreen(l.args[0]))
                                throw std::invalid_argument("no screen \"" + l.args[0] + "\"");
                        },
                        [&root](const Line& l) { root.jump(l.args[0]); }});
    addCommand("tap", {[](const Line& l) { argc(l, 1); },
                       [this, &root, &engine](const Line& l) {
                           // The tap goes to the centre of the bounds with no hit test, so in a
                           // hollow shape it may miss the drawing; `aim-at` searches for a point
                           // that hits. The centre is taken before the press, so press and release
                           // share one point even if the object moves in between.
                           const DisplayObject* o = root.find(l.args[0]);
                           if (!o) throw Failure("no object \"" + l.args[0] + "\" on this screen");
                           const Point c = o->stageBounds().centre();
                           ctx_.game->controls().pointerUsed();  // a finger: the ring hides
                           engine.input().pointerDown(c.x, c.y);
                           engine.input().pointerUp(c.x, c.y);
                       }});
    // Shared by the four commands that take a stage point. As it has refused anything but two
    // full, finite numbers, their handlers can call std::stod without a test.
    auto xy = [](const Line& l) {
        argc(l, 2);
        parseNumber(l.args[0], "a stage x");
        parseNumber(l.args[1], "a stage y");
    };
    addCommand("down", {xy, [this, &engine](const Line& l) {
                            ctx_.game->controls().pointerUsed();
                            engine.input().pointerDown(std::stod(l.args[0]), std::stod(l.args[1]));
                        }});
    // Unlike `mouse-move`, this neither hides the focus ring nor gives way to a held joystick.
    addCommand("move", {xy, [&engine](const Line& l) {
                            engine.input().pointerMove(std::stod(l.args[0]), std::stod(l.args[1]));
                        }});
    addCommand("up", {xy, [&engine](const Line& l) {
                          engine.input().pointerUp(std::stod(l.args[0]), std::stod(l.args[1]));
                      }});
    // Sets the aim's own coordinates and nothing else; the scene and backdrop are not shifted
    // here, as `aim-at` and `aim-into` do.
    addCommand("aim", {xy, [&root](const Line& l) {
                           DisplayObject* aim = root.find("mcPlayer");
                           if (!aim) throw Failure("no aim object \"mcPlayer\" on this screen");
                           aim->x = std::stod(l.args[0]);
                           aim->y = std::stod(l.args[1]);
                       }});
    addCommand("random",
               {[](const Line& l) {
                    if (l.args.empty())
                        throw std::invalid_argument("\"random\" needs at least one value");
                    for (const auto& a : l.args) {
                        double v = parseNumber(a, "a number in [0, 1)");
                        // The range is half open: 0 is accepted and 1 refused.
                        if (v < 0 || v >= 1)
                            throw std::invalid_argument("random values lie in [0, 1), got " + a);
                    }
                },
                [&engine](const Line& l) {
                    std::vector<double> v;
                    for (const auto& a : l.args) v.push_back(std::stod(a));
                    engine.random().queue(v);
                }});
    addCommand("app", {[](const Line& l) {
                           argc(l, 1);
                           if (l.args[0] != "deactivate" && l.args[0] != "activate")
                               throw std::invalid_argument(
                                   "expected \"app deactivate\" or \"app activate\"");
                       },
                       [&root](const Line& l) {
                           l.args[0] == "deactivate" ? root.deactivate() : root.activate();
                       }});
    addCommand("store",
               {[](const Line& l) {
                    if (l.args.size() < 2)
                        throw std::invalid_argument("\"store\" takes a key and a JSON value");
                    // Both calls are made for their throws; the handler converts the same text
                    // again. The rest of the line begins with the key, so cutting the key's length
                    // leaves the JSON with its inner spaces, which l.args would have split.
                    storeKey(l.args[0]);
                    jsonToStored(trim(l.rest.substr(l.args[0].size())));
                },
                [this](const Line& l) {
                    if (!ctx_.store) throw Failure("no store");
                    const auto v = jsonToStored(trim(l.rest.substr(l.args[0].size())));
                    const std::string key = storeKey(l.args[0]);
                    // No value means the script wrote null, which removes the key.
                    if (v)
                        ctx_.store->write(key, *v);
                    else
                        ctx_.store->remove(key);
                    ctx_.store->flush();
                }});
    addCommand("print", {[this](const Line& l) { checkExpr(l.rest); },
                         [this](const Line& l) { out_ << evaluate(l.rest).dump() << std::endl; }});
    // The check proves that the line splits, that its expression is known and that its value is
    // shallow enough to compare and print. The run half stays empty because run() handles this
    // command itself, needing the outcome of the comparison.
    addCommand("expect", {[this](const Line& l) {
                              std::string expr, json;
                              if (!splitExpect(l.rest, expr, json))
                                  throw std::invalid_argument(
                                      "\"expect\" takes an expression and a JSON value");
                              checkExpr(expr);
                              checkDepth(json);
                          },
                          [](const Line&) {}});
    addCommand("screenshot", {[](const Line& l) { argc(l, 1); },
                              [this](const Line& l) {
                                  // Stands as the reason when there is no screenshot function,
                                  // since the test below then stops before calling one.
                                  std::string error = "screenshots need the window backend";
                                  if (!ctx_.screenshot || !ctx_.screenshot(l.args[0], error))
                                      throw Failure("screenshot " + l.args[0] + ": " + error);
                              }});

    addStateExpressions(*this, ctx_);
    // A record of the save, as JSON.
    addExpression(
        "record",
        [](const std::vector<std::string>& w) {
            if (w.size() != 2) throw std::invalid_argument("expected \"record KEY\"");
            storeKey(w[1]);
        },
        [this](const std::vector<std::string>& w) {
            // A run without a store and a key without a record both read as null.
            if (!ctx_.store) return Json(nullptr);
            auto v = ctx_.store->readKept(storeKey(w[1]));
            return v ? storedToJson(*v) : Json(nullptr);
        });
}

// Returns 2 when a line is refused, before anything has run; 1 when an expectation or a command
// fails; and 0 otherwise, also when the run is stopped early with no failure so far.
int Runner::run(const std::string& text, const std::string& file) {
    using Kind = Outcome::Kind;
    outcomes_.clear();
    std::vector<Line> lines;
    std::istringstream in(text);
    int n = 0;
    bool bad = false;
    // Every line is read and checked, so that one run lists every bad line.
    auto refuse = [&](const Line& l, const std::string& why) {
        err_ << file << ":" << l.number << ": " << why << std::endl;
        outcomes_.push_back({l.number, l.rest, l.command, Kind::Error, why});
        bad = true;
    };
    for (std::string raw; std::getline(in, raw);) {
        // Blank and comment lines count too, so the numbers reported match the file's own.
        ++n;
        // `#` starts a comment, except inside the JSON strings of store and expect.
        std::string body = raw;
        bool inString = false;
        for (size_t i = 0; i < body.size(); ++i) {
            // A quote after a backslash does not open or close a string. The state starts afresh
            // on each line, so an unclosed quote affects only its own line.
            if (body[i] == '"' && (i == 0 || body[i - 1] != '\\')) inString = !inString;
            if (body[i] == '#' && !inString) {
                body.resize(i);
                break;
            }
        }
        body = trim(body);
        if (body.empty()) continue;
        Line l;
        l.number = n;
        auto w = words(body);
        l.command = w[0];
        l.args.assign(w.begin() + 1, w.end());
        // Cut from the line rather than joined from the words, which keeps the spacing inside JSON
        // strings.
        l.rest = trim(body.substr(l.command.size()));
        auto c = commands_.find(l.command);
        if (c == commands_.end()) {
            refuse(l, "unknown command \"" + l.command + "\"");
            continue;
        }
        try {
            c->second.check(l);
        } catch (const std::exception& e) {
            refuse(l, e.what());
            continue;
        }
        lines.push_back(std::move(l));
    }
    // Leaves before the first command, so a script with a bad line changes nothing in the game or
    // its save.
    if (bad) return 2;

    int passed = 0, failed = 0;
    auto summary = [&] {
        if (keepGoing_) err_ << passed << " passed, " << failed << " failed" << std::endl;
    };
    // The expects a failure leaves unrun.
    auto skipFrom = [&](size_t i) {
        for (; i < lines.size(); ++i)
            if (lines[i].command == "expect")
                outcomes_.push_back({lines[i].number, lines[i].rest, "expect", Kind::Skipped, {}});
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        std::string fault;
        try {
            if (l.command == "expect") {
                std::string expr, json;
                // The check has already split this same text, so the result is not tested and the
                // parse below gets valid JSON.
                splitExpect(l.rest, expr, json);
                const Json expected = Json::parse(json);
                const Json actual = evaluate(expr);
                if (jsonMatches(expected, actual)) {
                    ++passed;
                    outcomes_.push_back({l.number, l.rest, l.command, Kind::Passed, {}});
                    continue;
                }
                const std::string what = "expected " + expected.dump() + ", got " + actual.dump();
                err_ << file << ":" << l.number << ": " << what << std::endl;
                ++failed;
                outcomes_.push_back({l.number, l.rest, l.command, Kind::Failed, what});
                // Only a mismatch lets the run go on; a command that fails ends it even with
                // keepGoing_ set. The return below needs no summary, which is printed only in that
                // mode.
                if (keepGoing_) continue;
                skipFrom(i + 1);
                return 1;
            }
            // A command that runs handlers directly commits what they saved as it ends, as the
            // event loop does after each handler.
            SaveStep step(ctx_.game->engine().services().stores);
            // What reaches the game as a player's input is kept with a level's play, as the
            // window keeps what the player does, so that a best play replays.
            if (reachesGameAsInput(l.command))
                ctx_.game->root().noteInput(l.command + " " + l.rest);
            // The input has been noted by now, so it stays noted even if the handler throws.
            // `step` lives until the try block is left, by either way.
            commands_.at(l.command).run(l);
            continue;
        } catch (const Stopped&) {
            // Being stopped is no fault of the script: the line gets no outcome, the expectations
            // after it count as skipped, and the result rests on the failures so far.
            skipFrom(i + 1);
            summary();
            return failed > 0 ? 1 : 0;
        } catch (const Failure& f) {
            fault = f.what();
        } catch (const LayoutError&) {
            throw;  // not the script's fault: the game cannot go on, and its caller ends it
        } catch (const std::exception& e) {
            fault = e.what();
        }
        // Reached only through a caught fault, since each other path above has continued, returned
        // or thrown.
        err_ << file << ":" << l.number << ": " << fault << std::endl;
        outcomes_.push_back({l.number, l.rest, l.command, Kind::Error, fault});
        // An expect that could not be evaluated counts as failed; a command ends the run.
        if (l.command == "expect") ++failed;
        skipFrom(i + 1);
        summary();
        return 1;
    }
    summary();
    return failed > 0 ? 1 : 0;
}

}  // namespace tenring
