/*
 * Feeds small scripts to the runner and checks its exit status, its output and messages, and what
 * the scripts did to the engine, the sounds and the store. Harness sets up the headless services,
 * builds the game over them and gives both to a new runner on each run, so the game's state
 * carries over from one script to the next within a test. A script that holds gives 0, one that
 * fails while running gives 1, and one with a bad line gives 2 before its first command has run.
 */
#include "automation/Runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Sound.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/MemoryStore.h"
#include "shell/Game.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

// Harness also compares its layouts argument with this path to choose the start-up: the fixture's
// two screens for this folder, the game's own screens for another.
const std::string kFixture = std::string(TENRING_TEST_FIXTURES) + "/layouts-runner";

// The game on the headless services, over a small fixture layout, with the script's output kept.
struct Harness {
    // The seed is fixed at 1 so that a test can build its own generator with the same seed and
    // compare the draws.
    Engine engine{1};
    HeadlessSound sound{engine, [](const std::string&) { return 0.0; }};
    HeadlessVibration vibration;
    MemoryStoreOpener stores;
    // Built in the constructor body, once the services are in the engine. Being declared after the
    // engine and the services, it is destroyed before them.
    std::unique_ptr<Game> game;
    std::ostringstream out, err;

    // The fixture layout and its two screens; or the game's own layouts and screens.
    explicit Harness(const std::string& layouts = kFixture) {
        engine.services().sound = &sound;
        engine.services().vibration = &vibration;
        engine.services().stores = &stores;
        game = std::make_unique<Game>(engine, layouts, registerEveryScreen);
        if (layouts != kFixture) {
            game->start();
            return;
        }
        // The fixture's own two screens, in place of the game's start-up.
        GameRoot& root = game->root();
        // Must be registered before start(), which enters the launch screen: that is when `button`
        // gets its click handler.
        root.registerScreen(GameRoot::kLaunch, [&root] {
            root.wire("button", PointerEvent::Click, "goClick", [&root](const PointerInfo&) {
                if (Sound* s = root.engine.services().sound) s->play("Click1", 0, 0);
                root.jump("second");
            });
        });
        root.registerScreen("second", [] {});
        game->start();
        // Drops the sounds of the start-up, so a test sees just those its own script caused.
        sound.drainPlays();
    }
    // Opens the store by the same name on each call, so a test can read back what a script has
    // written through the context.
    KeyValueStore& store() { return stores.open("game"); }
    // Only the runner and its context are new on each call; the output and error text of earlier
    // scripts stays in the streams.
    int run(const std::string& script) {
        RunnerContext ctx;
        ctx.game = game.get();
        ctx.sound = &sound;
        ctx.vibration = &vibration;
        ctx.store = &store();
        Runner runner(ctx, out, err);
        return runner.run(script, "qa.txt");
    }
    // Splits the output at its line ends; the final newline does not add an empty entry, so the
    // result can be compared with a plain list.
    Names outLines() const {
        Names lines;
        std::istringstream in(out.str());
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

// A bad line stops the script before anything runs: exit 2 and FILE:LINE with what is wrong.
TEST(Runner, BadLinesAreRefusedBeforeAnythingRunsWithTheirFileAndLine) {
    // Several rows sit right at a limit. A random value must be below 1, so 1 is refused, and
    // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold.
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"fly 3", "unknown command \"fly\""},
        {"frames", "takes 1 argument"},
        {"frames -1", "frame count"},
        {"frames 1.5", "frame count"},
        {"frames 2 3", "takes 1 argument"},
        {"wait soon", "milliseconds"},
        {"jump nowhere", "no screen \"nowhere\""},
        {"tap", "takes 1 argument"},
        {"down 10", "takes 2 arguments"},
        {"up 10 y", "stage y"},
        {"aim x 1", "stage x"},
        {"random", "at least one value"},
        {"random 0.5 1", "[0, 1)"},
        {"random -0.1", "[0, 1)"},
        {"app sleep", "app deactivate"},
        {"store coin", "a key and a JSON value"},
        {"store coin {\"coin1\": ", "bad JSON"},
        {"store coin [1, 2]", "an object, a string or null"},
        {"store coin {\"coin1\": true}", "\"coin1\""},
        {"print", "missing expression"},
        {"print nothing.here", "unknown expression"},
        {"print root.noSuchField", "no root field \"noSuchField\""},
        {"print screen now", "takes no arguments"},
        {"expect absent money_txt []", "\"absent\" takes no arguments"},
        {"print handlers button hover", "handlers PATH"},
        {"print channel music", "channel channel"},
        {"print record", "record KEY"},
        {"print record 'levelO1'", "expected a key, bare or as a JSON string, got 'levelO1'"},
        {"print record \"levelO1", "expected a key"},
        {"expect record level\"O1 null", "expected a key"},
        {"store \"\" \"x\"", "expected a key"},
        {"expect screen", "an expression and a JSON value"},
        {"expect root.cpuScore {oops}", "an expression and a JSON value"},
        {"expect button.colour 1", "unknown expression"},
        {"screenshot", "takes 1 argument"},
        {"seed", "takes 1 argument"},
        {"seed -1", "expected a seed"},
        {"seed 1.5", "expected a seed"},
        {"seed 18446744073709551616", "expected a seed"},
        {"mouse-move 10", "takes 2 arguments"},
        {"touch-down 1 10", "takes 3 arguments"},
        {"touch-up one 10 10", "expected a finger id"},
        {"touch-down 1 10 y", "stage y"},
        {"setting right-handed yes", "setting left-handed yes|no"},
        {"setting left-handed maybe", "setting left-handed yes|no"},
        {"print left-handed now", "takes no arguments"},
    };
    for (const auto& c : cases) {
        Harness h;
        // The bad line is the fifth of the script: the print, the blank line, the comment and the
        // frame command come first. The expected "qa.txt:5" thus also shows that blank and comment
        // lines are counted.
        const std::string script =
            "print screen\n\n# set up\nframes 1\n" + std::string(c.line) + "\n";
        EXPECT_EQ(h.run(script), 2) << c.line;
        const std::string err = h.err.str();
        // rfind with position 0 can match at the start alone, so this checks that the message
        // begins with the file and line.
        EXPECT_EQ(err.rfind("qa.txt:5: ", 0), 0u) << c.line << " -> " << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.line << " -> " << err;
        EXPECT_EQ(h.out.str(), "") << c.line;  // the print on line 1 never ran
        EXPECT_EQ(h.engine.frame(), 0u) << c.line;
    }
}

// A value nests its arrays and objects at most 64 deep: one more is a bad line, whatever its
// size, so no value is walked deeper than that when it is compared or printed.
TEST(Runner, AValueNestedPastTheBoundIsABadLineAndOneAtTheBoundIsComparedAndPrinted) {
    // Repeats `open`, puts `inner` in the middle and repeats `close` as often: a depth of 2 with
    // "[", "1" and "]" gives [[1]].
    auto nested = [](size_t depth, const std::string& open, const std::string& inner,
                     const std::string& close) {
        std::string v;
        for (size_t i = 0; i < depth; ++i) v += open;
        v += inner;
        for (size_t i = 0; i < depth; ++i) v += close;
        return v;
    };
    // With 64 arrays the value is still accepted, so the script runs and ends with 1 for the
    // mismatch instead of 2 for a bad line, and the message prints the value whole.
    const std::string at = nested(64, "[", "1", "]");
    {
        Harness h;
        EXPECT_EQ(h.run("expect screen " + at + "\n"), 1);
        EXPECT_EQ(h.err.str(), "qa.txt:1: expected " + at + ", got null\n");
    }
    // Arrays and objects count together: the fourth row puts 64 arrays inside one object and is
    // refused as 65. The rows of 100000 levels would exhaust the stack if the value were walked
    // recursively before its depth was checked.
    struct Case {
        std::string line;
        const char* says;
    } cases[] = {
        {"expect screen " + nested(65, "[", "", "]"), "nests 65 deep"},
        {"expect screen " + nested(100000, "[", "", "]"), "nests 100000 deep"},
        {"expect screen " + nested(65, "{\"a\": ", "1", "}"), "nests 65 deep"},
        {"store k {\"a\": " + nested(64, "[", "", "]") + "}", "nests 65 deep"},
        {"store k " + nested(100000, "{\"a\": ", "null", "}"), "nests 100000 deep"},
    };
    for (const Case& c : cases) {
        Harness h;
        EXPECT_EQ(h.run("frames 1\n" + c.line + "\n"), 2) << c.says;
        EXPECT_EQ(h.err.str().rfind("qa.txt:2: the JSON value " + std::string(c.says), 0), 0u)
            << h.err.str().substr(0, 200);
        EXPECT_EQ(h.engine.frame(), 0u);
    }
    // Brackets inside a string nest nothing.
    Harness h;
    // The 100 brackets are text within three real arrays. Counted as nesting they would pass the
    // bound and give 2; the status 1 shows that the value was accepted and merely differs from
    // null.
    EXPECT_EQ(
        h.run("expect screen " + nested(3, "[", "\"" + std::string(100, '[') + "\"", "]") + "\n"),
        1);
    // Two equal values make the comparison go down through all 64 levels, which comparing with
    // null does not.
    EXPECT_TRUE(Runner::jsonMatches(nlohmann::json::parse(at), nlohmann::json::parse(at)));
}

TEST(Runner, AFailedExpectStopsWithExpectedAndGotAndExitStatus1) {
    Harness h;
    const int status = h.run(
        "expect root.cpuScore 0\n"
        "expect screen \"second\"\n"
        "print screen\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(h.err.str(), "qa.txt:2: expected \"second\", got null\n");
    EXPECT_EQ(h.out.str(), "");  // nothing after the failed line runs
}

TEST(Runner, ExpectComparesNumbersWithinAMillionthAndEverythingElseExactly) {
    // The tolerance shows in the first rows: 0.5000009 is 0.0000009 away from 0.5 and passes,
    // 0.500002 is 0.000002 away and fails. Kinds are kept apart, so neither false nor null equals
    // 0, and the text "0" is not the number. An absent object reads as null, its handler list too,
    // while an object without handlers for the event gives [].
    struct Case {
        const char* line;
        int status;
    } cases[] = {
        {"expect root._tension 0.5", 0},
        {"expect root._tension 0.5000009", 0},
        {"expect root._tension 0.4999991", 0},
        {"expect root._tension 0.500002", 1},
        {"expect root._tension \"0.5\"", 1},  // a text is not a number
        {"expect root.cpuScore 0", 0},
        {"expect root.cpuScore 0.0", 0},
        {"expect root.cpuScore false", 1},
        {"expect root.timerCount2 null", 0},
        {"expect root.timerCount2 0", 1},
        {"expect root._isDragging false", 0},
        {"expect score.text \"0\"", 0},
        {"expect score.text 0", 1},
        {"expect nothing.x null", 0},
        {"expect handlers button click [\"goClick\"]", 0},
        {"expect handlers button click [\"goClick\", \"other\"]", 1},
        {"expect handlers button click []", 1},
        {"expect handlers button tap []", 0},
        {"expect handlers nothing click null", 0},
        {"expect brojac1.frame 1", 0},
        {"expect brojac1.label \"idle\"", 0},
        {"expect button.label null", 0},
        {"expect button.width 200", 0},
        {"expect button.height 100.0000001", 0},
        {"expect button.shown true", 0},
        {"expect far.shown false", 0},
        {"expect cover.shown false", 0},  // fully transparent
        {"expect cover.visible true", 0},
        {"expect cover.takesTaps true", 0},
        {"expect brojac1.rotation 30", 0},
    };
    for (const auto& c : cases) {
        // A new game for each row keeps one row from affecting the next.
        Harness h;
        EXPECT_EQ(h.run(c.line), c.status) << c.line << ": " << h.err.str();
    }
}

TEST(Runner, PrintWritesOneLineOfJsonPerExpression) {
    Harness h;
    ASSERT_EQ(h.run("print screen\n"
                    "print button.x\n"
                    "print score.text\n"
                    "print handlers button click\n"
                    "print nothing.alpha\n"
                    "print root.holes\n"
                    "print keys\n"),
              0)
        << h.err.str();
    // Each value keeps its JSON kind: the coordinate is a double and prints as 667.0, the number
    // of holes is a whole 0, the text keeps its quotes, and a property of an absent object is
    // null.
    EXPECT_EQ(h.outLines(), (Names{"null", "667.0", "\"0\"", "[\"goClick\"]", "null", "0", "[]"}));
}

// A key in double quotes is the same key, for reading and for writing.
TEST(Runner, AQuotedStoreKeyNamesTheSameRecord) {
    Harness h;
    ASSERT_EQ(h.run("store levelO1 {\"score1\": 40}\n"
                    "print record \"levelO1\"\n"
                    "expect record \"levelO1\" {\"score1\": 40}\n"
                    "store \"medal1\" \"gold\"\n"
                    "expect record medal1 \"gold\"\n"
                    "expect keys [\"levelO1\", \"medal1\"]\n"),
              0)
        << h.err.str();
    // The store and expect lines print nothing when they succeed, so the one print line accounts
    // for all the output.
    EXPECT_EQ(h.outLines(), (Names{"{\"score1\":40}"}));
}

TEST(Runner, CommentsAndBlankLinesAreSkippedAndAHashInsideJsonStringsIsKept) {
    Harness h;
    // The second "#" on the store line starts a comment because it lies outside the quotes, while
    // the one in "ring #10" belongs to the value. Carriage returns, vertical tabs and form feeds
    // count as blank, so a script with Windows line ends reads the same.
    ASSERT_EQ(h.run("# a scenario\n"
                    "\n"
                    "   \t\n"
                    "frames 2   # two frames\n"
                    "store note \"ring #10\"  # a text with a hash\n"
                    "expect record note \"ring #10\"\n"
                    "expect root.cpuScore 0 # trailing words are a comment\n"
                    "print record note\r\n"
                    "\v\n"
                    "\f\n"
                    " \v\f\t\r\n"),
              0)
        << h.err.str();
    EXPECT_EQ(h.engine.frame(), 2u);
    EXPECT_EQ(h.outLines(), (Names{"\"ring #10\""}));
}

// The expression ends within its first words, wherever the value's own spaces are; a value of a
// megabyte is split as quickly as a short one.
TEST(Runner, ExpectSplitsTheExpressionFromItsValueInOnePass) {
    // `deep` opens 250000 arrays and closes none, half a megabyte that is not a JSON value. `wide`
    // repeats a piece of 10 characters 100000 times, about a megabyte, with spaces inside its
    // strings and around its commas, where a split that tried each space in turn would parse the
    // rest again and again.
    std::string deep, wide = "[";
    for (int i = 0; i < 250000; ++i) deep += "[ ";
    for (int i = 0; i < 100000; ++i) wide += "\"ab cd\" , ";
    struct Case {
        std::string line;
        int status;
        const char* says;
    } cases[] = {
        {"expect handlers stage down []", 0, ""},
        {"expect handlers   button\tclick   [ \"goClick\" ]", 0, ""},
        {"expect record \"levelO1\" null", 0, ""},
        {"expect tasks " + wide + "\"x\"]", 1, "qa.txt:1: expected [\"ab cd\","},
        {"expect tasks " + deep, 2, "qa.txt:1: \"expect\" takes an expression and a JSON value"},
        {"expect handlers stage down up []", 2, "takes an expression and a JSON value"},
    };
    for (const auto& c : cases) {
        Harness h;
        // The line is cut to 60 characters so that a failure does not print a megabyte.
        EXPECT_EQ(h.run(c.line), c.status) << c.line.substr(0, 60) << ": " << h.err.str();
        EXPECT_NE(h.err.str().find(c.says), std::string::npos) << h.err.str().substr(0, 200);
    }
}

// The search for a point of the target ends, however far out the aim has taken the scene.
TEST(Runner, AimAtAnAimTooFarOutFailsInsteadOfSearchingForEver) {
    struct Case {
        const char* aim;
        int status;
        const char* says;
    } cases[] = {
        {"aim 1e18 0", 1, "qa.txt:3: \"mc_rangeScene\" lies too far out to search"},
        {"aim 0 -1e18", 1, "lies too far out"},
        {"aim 1e300 1e300", 1, "lies too far out"},
        {"aim 0 0", 0, ""},
    };
    for (const auto& c : cases) {
        // These rows need the game's own layouts, since the fixture has no lev1 to jump to.
        Harness h(std::string(TENRING_ASSET_DIR) + "/layouts");
        EXPECT_EQ(h.run(std::string("jump lev1\n") + c.aim + "\naim-at mc_rangeScene\n"), c.status)
            << c.aim << ": " << h.err.str();
        EXPECT_NE(h.err.str().find(c.says), std::string::npos) << c.aim << ": " << h.err.str();
    }
}

TEST(Runner, StoreWritesARecordWithItsFieldKindsAndOrderAndRecordReadsItBack) {
    Harness h;
    // The expected record lists its fields in another order than the store line and still matches,
    // because the order of an object's fields does not count. Storing null removes the record, so
    // medal1 then reads as null and is gone from the keys.
    ASSERT_EQ(
        h.run("store savedSNCoin {\"coin1\": 250, \"name\": \"7\", \"gone\": null, \"a\": 1.5}\n"
              "expect record savedSNCoin {\"a\": 1.5, \"coin1\": 250, \"gone\": null, \"name\": "
              "\"7\"}\n"
              "store medal1 \"bronze\"\n"
              "expect keys [\"medal1\", \"savedSNCoin\"]\n"
              "print record savedSNCoin\n"
              "store medal1 null\n"
              "expect record medal1 null\n"
              "expect keys [\"savedSNCoin\"]\n"),
        0)
        << h.err.str();
    // Read from the store directly, because a comparison in JSON would not show the order of the
    // fields.
    auto stored = h.store().read("savedSNCoin");
    ASSERT_TRUE(stored);
    const Record* rec = std::get_if<Record>(&*stored);
    ASSERT_NE(rec, nullptr);
    // The store keeps the order the script wrote, and the kind of each value.
    const Record expected = {
        {"coin1", 250.0}, {"name", std::string("7")}, {"gone", Absentee{}}, {"a", 1.5}};
    EXPECT_EQ(*rec, expected);
    // Printed fields come out sorted by name, unlike the stored ones, which keep the order of the
    // script.
    EXPECT_EQ(h.outLines(), (Names{R"({"a":1.5,"coin1":250,"gone":null,"name":"7"})"}));
    EXPECT_GE(static_cast<MemoryStore&>(h.store()).flushes, 3);  // every store is flushed
}

TEST(Runner, RandomQueuesTheNextDrawsThenTheSeededGeneratorGoesOn) {
    Harness h;
    ASSERT_EQ(h.run("random 0.25 0.999 0\n"), 0) << h.err.str();
    // Seeded like the harness's engine. The fourth draw must equal this generator's first, which
    // shows that the three queued values took nothing from the seeded sequence.
    Random fresh(1);
    EXPECT_EQ(h.engine.random().uniform(), 0.25);
    EXPECT_EQ(h.engine.random().uniform(), 0.999);
    EXPECT_EQ(h.engine.random().uniform(), 0);
    EXPECT_EQ(h.engine.random().uniform(), fresh.uniform());
}

TEST(Runner, WaitRunsWholeFramesUntilTheTimeHasPassed) {
    // A frame lasts a sixtieth of a second, about 16.67 ms. Waiting 16 ms therefore takes one
    // frame, 17 ms needs a second one, and 100 ms is exactly six.
    struct Case {
        const char* line;
        uint64_t frames;
    } cases[] = {
        {"wait 0", 0},   {"wait 1", 1},     {"wait 16", 1},  {"wait 17", 2},
        {"wait 100", 6}, {"wait 1000", 60}, {"frames 0", 0}, {"frames 7", 7},
    };
    for (const auto& c : cases) {
        Harness h;
        ASSERT_EQ(h.run(c.line), 0) << c.line << ": " << h.err.str();
        EXPECT_EQ(h.engine.frame(), c.frames) << c.line;
    }
    Harness h;
    // Five frames and then six for the 100 ms make 11.
    ASSERT_EQ(h.run("frames 5\nwait 100\n"), 0);  // counted from where the clock stands
    EXPECT_EQ(h.engine.frame(), 11u);
}

TEST(Runner, TapPressesTheTopmostObjectAtThePathsCentre) {
    Harness h;
    GameRoot& root = h.game->root();
    Names taps;
    for (const char* path : {"under", "cover", "far"}) {
        // `path` is captured by value, as the loop variable changes with each pass; `taps` by
        // reference, so the three handlers write to one list.
        root.wire(path, PointerEvent::Tap, "seen",
                  [&taps, path](const PointerInfo&) { taps.push_back(path); });
    }
    ASSERT_EQ(h.run("tap under\ntap far\nexpect screen null\n"), 0) << h.err.str();
    // The transparent cover lies over `under` and takes its tap; `far` lies off the stage.
    EXPECT_EQ(taps, (Names{"cover"}));
    // Empties the list of sounds first, so the click of the button is the only one the next script
    // can find.
    h.sound.drainPlays();
    ASSERT_EQ(h.run("tap button\nexpect screen \"second\"\nexpect sounds [\"Click1\"]\n"), 0)
        << h.err.str();
}

TEST(Runner, TappingSomethingTheScreenDoesNotShowFailsTheScript) {
    Harness h;
    // The first tap leads to the second screen, which has no `button`. The second tap therefore
    // fails while running, with status 1, and the print after it is not reached.
    EXPECT_EQ(h.run("tap button\ntap button\nprint screen\n"), 1);
    EXPECT_EQ(h.err.str(), "qa.txt:2: no object \"button\" on this screen\n");
    EXPECT_EQ(h.out.str(), "");
}

// A click needs the press and the release on the same object. The button is 200 wide and 100 high,
// so a release 33 across and 20 down from the press is still on it, while 900 700 is well outside.
TEST(Runner, PointerCommandsPressMoveAndReleaseAtStagePoints) {
    Harness h;
    // Pressed on the play button and released beside it: no click, so no jump.
    ASSERT_EQ(h.run("down 667 480\nmove 900 700\nup 900 700\nexpect screen null\n"
                    "down 667 480\nup 700 500\nexpect screen \"second\"\n"),
              0)
        << h.err.str();
}

TEST(Runner, LogSoundsAndVibrationsGiveWhatCameSinceTheLastRead) {
    Harness h;
    // Clears what the start-up may have logged, so that "old" is the one line the first print
    // finds. Reading empties the log, hence the [] of the second print.
    h.engine.log().drain();
    h.engine.log().write("old");
    h.sound.drainPlays();
    ASSERT_EQ(h.run("print log\nprint log\n"), 0);
    h.engine.log().write("Hit Occurs2");
    h.sound.play("Gfire", 0, 0);
    // A play whose second argument is not zero is listed with that number after an "@", one with
    // zero by its name alone.
    h.sound.play("menumusic1", 1250, 0);
    h.vibration.vibrate(40);
    ASSERT_EQ(h.run("expect log [\"Hit Occurs2\"]\nexpect log []\n"
                    "expect sounds [\"Gfire\", \"menumusic1@1250\"]\nexpect sounds []\n"
                    "expect vibrations [40]\nexpect vibrations []\n"),
              0)
        << h.err.str();
    EXPECT_EQ(h.outLines(), (Names{"[\"old\"]", "[]"}));
}

TEST(Runner, JumpEntersAScreenAsAHandlerWouldAndLaunchNamesTheFirstScreen) {
    Harness h;
    // Entering a screen replaces the objects of the one before: `back` is there and `button` reads
    // as null. On the way back the launch action wires its handler again, and the list holds it
    // once, not twice.
    ASSERT_EQ(h.run("jump second\nexpect screen \"second\"\nexpect back.shown true\n"
                    "expect button.x null\njump launch\nexpect screen null\n"
                    "expect handlers button click [\"goClick\"]\n"),
              0)
        << h.err.str();
}

// A recording's head: the seed restarts the generator wherever it stood, behind any queued draws.
TEST(Runner, SeedRestartsTheGeneratorBehindTheQueuedDraws) {
    Harness h;
    // Moves the generator on by one draw, so the equal draws below can come only from a restart
    // and not from an untouched generator.
    h.engine.random().uniform();
    ASSERT_EQ(h.run("random 0.5\nseed 18446744073709551615\n"), 0) << h.err.str();
    // The same number as in the script, 2^64 - 1, the largest seed a 64-bit value can hold. The
    // 0.5 queued before the seed command still comes out first.
    Random fresh(18446744073709551615u);
    EXPECT_EQ(h.engine.random().uniform(), 0.5);
    EXPECT_EQ(h.engine.random().uniform(), fresh.uniform());
    EXPECT_EQ(h.engine.random().uniform(), fresh.uniform());
}

// The mouse moving hides the focus ring, as the window's mouse does; `move`, a finger's drag,
// leaves it. Further fingers press and release the object under them.
TEST(Runner, MouseMoveHidesTheFocusRingAndFurtherFingersClickTheObjectUnderThem) {
    // Finger ids may be negative. As a double, 9007199254740993 would round to 9007199254740992,
    // and the release of the one id would then end the press of the other and click the button too
    // early.
    Harness h;
    ASSERT_EQ(h.run("key tab\nexpect focus \"button\"\nmove 10 10\nexpect focus \"button\"\n"
                    "mouse-move 12 12\nexpect focus null\n"),
              0)
        << h.err.str();
    // Released beside the button: no click. Two ids past 2^53 are two fingers, not one.
    ASSERT_EQ(h.run("touch-down -2 667 480\ntouch-up -2 900 700\nexpect screen null\n"
                    "touch-down 9007199254740993 667 480\ntouch-up 9007199254740992 667 480\n"
                    "expect screen null\ntouch-up 9007199254740993 667 480\n"
                    "expect screen \"second\"\n"),
              0)
        << h.err.str();
}

// A run whose steps a window paces ends where the window stops it, as if the script ended there:
// the expects after it are skipped, those before it count.
TEST(Runner, ARunStoppedByItsPacedStepsEndsThereWithWhatHeldSoFar) {
    Harness h;
    int steps = 0;
    // Filled in by hand instead of through h.run(), because the test supplies its own tick and
    // looks at the runner's outcomes afterwards.
    RunnerContext ctx;
    ctx.game = h.game.get();
    ctx.store = &h.store();
    // Runs one frame per call and returns true; from the fourth call on it runs none and returns
    // false, which is how a window tells the runner to stop.
    ctx.tick = [&] {
        if (++steps > 3) return false;
        h.engine.tick();
        return true;
    };
    Runner runner(ctx, h.out, h.err);
    // The first command uses two of the three steps, and the expect after it holds. "frames 5"
    // gets the third step and is refused the next, so the clock stays at 3 and the last expect
    // does not run; the status is still 0 because nothing failed.
    EXPECT_EQ(runner.run("frames 2\nexpect screen null\nframes 5\nexpect screen null\n", "qa.txt"),
              0)
        << h.err.str();
    EXPECT_EQ(h.engine.frame(), 3u);
    // Outcomes are kept for the expect lines alone, two of the four commands. The size is asserted
    // because the checks below index the list.
    ASSERT_EQ(runner.outcomes().size(), 2u);
    EXPECT_EQ(runner.outcomes()[0].kind, Runner::Outcome::Kind::Passed);
    EXPECT_EQ(runner.outcomes()[1].kind, Runner::Outcome::Kind::Skipped);
}

}  // namespace
}  // namespace tenring
