#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tenring {

class Game;
class HeadlessAds;
class HeadlessSound;
class HeadlessVibration;
class KeyValueStore;

// What the runner drives: the game and the recorded device services of the headless backend.
struct RunnerContext {
    Game* game = nullptr;
    HeadlessSound* sound = nullptr;
    HeadlessVibration* vibration = nullptr;
    HeadlessAds* ads = nullptr;
    KeyValueStore* store = nullptr;  // the store "game"
    // Renders the current frame to a PNG; false with a message when it cannot.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Runs one game step in place of the engine's tick (a window paces the steps to real time);
    // false when the run is to stop there, as after the script's last line.
    std::function<bool()> tick;
};

// The automation script language behind `tenring --headless --script`: one command per line, `#`
// comments, blank lines skipped. The whole script is checked before it runs.
// Exit status: 0 every expect held, 1 an expect (or a command) failed, 2 a bad script line. Every
// bad line is listed before the run is refused. Kept going, the run reports every failed expect
// and ends with the line "N passed, N failed" on the error stream.
class Runner {
  public:
    using Json = nlohmann::json;
    struct Line {
        int number = 0;
        std::string command;
        std::vector<std::string> args;  // words after the command
        std::string rest;               // the text after the command, trimmed
    };
    // A command's check at load time (throws std::invalid_argument with the fault) and its run (throws
    // Runner::Failure to fail the script).
    struct Command {
        std::function<void(const Line&)> check;
        std::function<void(const Line&)> run;
    };
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // Ends the run where it stands, as if the script ended there (the window that played it closed).
    struct Stopped {};
    // What became of one expect, or of a line that failed to be carried out or to be read.
    struct Outcome {
        enum class Kind { Passed, Failed, Error, Skipped };
        int line = 0;
        std::string text;  // the line as the script wrote it, after the command
        std::string command;
        Kind kind = Kind::Passed;
        std::string message;  // what failed: "expected X, got Y", or the fault
    };
    // An expression: checked at load time, evaluated when its line runs.
    using ExprFn = std::function<Json(const std::vector<std::string>& words)>;

    Runner(RunnerContext ctx, std::ostream& out, std::ostream& err);

    // Runs a script; returns the exit status.
    int run(const std::string& scriptText, const std::string& fileName);
    // A failed expect is reported and the run goes on; a command that fails still ends it.
    void setKeepGoing(bool on) { keepGoing_ = on; }
    // Every expect of the last run in script order (those a failure left unrun as skipped), every
    // command that failed, and every bad line of a refused script.
    const std::vector<Outcome>& outcomes() const { return outcomes_; }

    // Other rooms add commands and expressions (the ad layer adds `ad ...` and `ads`).
    void addCommand(const std::string& name, Command c) { commands_[name] = std::move(c); }
    // An expression led by a word: `check(words)` throws std::invalid_argument for bad arguments.
    void addExpression(const std::string& word,
                       std::function<void(const std::vector<std::string>&)> check, ExprFn eval);

    Json evaluate(const std::string& expr);
    // A finite number written in full; throws std::invalid_argument "expected WHAT, got ...".
    static double parseNumber(const std::string& word, const char* what);
    // Numbers match within 1e-6, arrays and objects member by member, at most as deep as a
    // script's value may nest.
    static bool jsonMatches(const Json& expected, const Json& actual);

  private:
    static bool matchesWithin(const Json& expected, const Json& actual, size_t depthLeft);
    void registerCommands();
    void checkExpr(const std::string& expr) const;
    void runFrames(long n);

    RunnerContext ctx_;
    std::ostream& out_;
    std::ostream& err_;
    std::map<std::string, Command> commands_;
    struct ExprEntry {
        std::function<void(const std::vector<std::string>&)> check;
        ExprFn eval;
    };
    std::map<std::string, ExprEntry> exprs_;
    bool keepGoing_ = false;
    std::vector<Outcome> outcomes_;
};

}  // namespace tenring
