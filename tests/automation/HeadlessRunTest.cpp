/*
 * Checks the exit statuses and messages of headless runs at two levels. The first tests call
 * runHeadless in this process with broken layouts or a missing script; the CommandLine tests start
 * the built executable through a shell and read its combined output. Status 0 means the run held,
 * 1 that an expectation failed while running, and 2 that the command line, layout or script was
 * refused.
 */
#include "automation/HeadlessRun.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "../support/ScratchFolder.h"

namespace tenring {
namespace {

TEST(HeadlessRun, ABrokenLayoutFolderIsRefusedNamingTheFileAndThePath) {
    HeadlessOptions o;
    o.layouts = std::string(TENRING_TEST_FIXTURES) + "/layouts-bad";
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 2);
    const std::string msg = err.str();
    EXPECT_NE(msg.find(o.layouts + "/"), std::string::npos) << msg;
    // After the file name comes a path into the JSON, which starts with a slash, as in
    // "/symbols/A/x" in the next test.
    EXPECT_NE(msg.find(".json: /"), std::string::npos) << msg;
}

TEST(HeadlessRun, ANumberBeyondADoubleInALayoutIsALayoutErrorWithExitStatus2) {
    test::ScratchFolder folder("tenring-layouts");
    // The largest double is about 1.8e308, so 1e999 is valid JSON text with no finite double to
    // hold it.
    test::writeBytes(folder / "art.json", R"({ "symbols": { "A": { "x": 1e999 } } })");
    HeadlessOptions o;
    o.layouts = folder.path().string();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_NE(err.str().find((folder / "art.json").string() + ": /symbols/A/x: "),
              std::string::npos)
        << err.str();
}

TEST(HeadlessRun, AFifoOrObjectsNestedPast64InALayoutFolderEndTheRunWithExitStatus2) {
    std::string nested = R"({"name": "n"})";
    // The start value is one object and the 64 passes, 2 to 65, wrap one more around it each,
    // giving 65 nested objects: one past the bound.
    for (int d = 2; d <= 65; ++d) nested = R"({"name": "n", "children": [)" + nested + "]}";
    const std::string deep = R"({"screens": {"lev1": {"children": [)" + nested + "]}}}";
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that simply
    // opened it would hang here instead of failing.
    for (bool fifo : {true, false}) {
        test::ScratchFolder folder("tenring-layouts");
        const auto file = folder / "zz.json";
        if (fifo)
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        else
            test::writeBytes(file, deep);
        HeadlessOptions o;
        o.layouts = folder.path().string();
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(o, out, err), 2);
        EXPECT_NE(err.str().find(file.string() + ": /"), std::string::npos) << err.str();
    }
}

TEST(HeadlessRun, AMissingScriptIsABadCommandLine) {
    HeadlessOptions o;
    o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
    o.script = std::string(TENRING_TEST_FIXTURES) + "/no-such-script.txt";
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_NE(err.str().find("no-such-script.txt"), std::string::npos) << err.str();
}

struct Outcome {
    // Stays -1 when the shell cannot be started, which no exit status can equal.
    int status = -1;
    std::string output;  // standard output and error together
};

// Runs the game's executable through the shell; `input` is a printf format for standard input.
Outcome runTenring(const std::string& args, const std::string& input) {
    // A pipeline's status is that of its last command, so the result is the executable's and not
    // printf's. The input sits in single quotes and is read as a format: a quote or a percent sign
    // in it would change the command or the text.
    const std::string cmd =
        "printf '" + input + "' | " + std::string(TENRING_EXE) + " " + args + " 2>&1";
    Outcome o;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return o;
    std::array<char, 512> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) o.output.append(buf.data(), n);
    // Output is read to its end before this call, since a child blocked on a full pipe would never
    // exit. The result is a wait status, so the exit code has to be taken out of it; a child ended
    // by a signal gives -1.
    const int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return o;
}

// The last rows show which limit ends a window run. With --frames 2 the run stops inside "frames
// 3", the wrong expectation after it is never reached and the status is 0; with --frames 600 the
// same script gets that far and gives 1.
TEST(CommandLine, ExitStatusesOfTheExecutable) {
    struct Case {
        const char* args;
        const char* script;
        int status;
        const char* says;
    } cases[] = {
        {"--headless --script -", "expect screen null\\nprint root._tension\\n", 0, "0.5"},
        {"--headless --script -", "frames 1\\nexpect screen \"gmenu\"\\n", 1,
         "-:2: expected \"gmenu\", got null"},
        {"--headless --script -", "frames 1\\nframes one\\n", 2, "-:2: "},
        {"--headless --bogus", "", 2, "bogus"},
        {"--script -", "", 2, "--script needs --headless"},
        {"--headless --seed many", "", 2, "many"},
        {"--headless --layouts /no/such/folder", "", 2, "/no/such/folder"},
        {"--headless --record play.txt", "", 2, "--record records a play in the window"},
        {"--replay - --store save.sqlite", "", 2, "--replay plays its script in the window"},
        {"--replay - --headless", "", 2, "--replay plays its script in the window"},
        {"--record /no/such/folder/play.txt", "", 2, "cannot write the recording"},
        // In the window at real speed, on a save of its own, ended by its steps or its script.
        {"--replay - --frames 600", "frames 3\nexpect screen null\nexpect keys []\n", 0, ""},
        {"--replay - --frames 2", "frames 3\nexpect screen \"gmenu\"\n", 0, ""},
        {"--replay - --frames 600", "frames 3\nexpect screen \"gmenu\"\n", 1,
         "-:2: expected \"gmenu\", got null"},
    };
    setenv("SDL_VIDEODRIVER", "offscreen", 1);  // the window of --replay and --record
    for (const auto& c : cases) {
        const Outcome o = runTenring(c.args, c.script);
        EXPECT_EQ(o.status, c.status) << c.args << "\n" << o.output;
        EXPECT_NE(o.output.find(c.says), std::string::npos) << c.args << "\n" << o.output;
    }
}

// The window records from the save it was given, the seed and the layout it started in; the
// recording replays headless, and says so when it is replayed in the other layout.
TEST(CommandLine, AWindowRecordingStartsFromTheSaveSeedAndLayoutAndReplaysHeadless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    test::ScratchFolder folder("tenring-record");
    const std::string save = (folder / "save.sqlite").string();
    const std::string play = (folder / "play.txt").string();
    const std::string settings = " --settings " + (folder / "settings.json").string();
    // Fills the save with one record through a headless run, so that the recording has a state
    // other than an empty one to start from.
    ASSERT_EQ(
        runTenring("--headless --store " + save + " --script -", "store levelC1 {\"coin1\": 7}\n")
            .status,
        0);
    const Outcome recorded = runTenring(
        "--record " + play + " --store " + save + settings + " --seed 5 --frames 30 --left-handed",
        "");
    ASSERT_EQ(recorded.status, 0) << recorded.output;
    // The save's record is written out as a store line, so the replay below needs no --store. The
    // setting is "no" while the layout is left-handed, because the layout came from the flag.
    EXPECT_EQ(test::fileBytes(play),
              "# A play recorded in the window; `tenring --headless --left-handed --script FILE` "
              "replays it.\n"
              "seed 5\n"
              "setting left-handed no\n"
              "expect left-handed true\n"
              "store levelC1 {\"coin1\":7.0}\n"
              "frames 30\n"
              "expect screen null\n");
    const Outcome replayed = runTenring("--headless --left-handed --script " + play, "");
    EXPECT_EQ(replayed.status, 0) << replayed.output;
    const Outcome otherLayout = runTenring("--headless --script " + play, "");
    // Without the flag the fourth line of the recording, "expect left-handed true", is the first
    // to fail.
    EXPECT_EQ(otherLayout.status, 1);
    EXPECT_NE(otherLayout.output.find("play.txt:4: expected true, got false"), std::string::npos)
        << otherLayout.output;
}

}  // namespace
}  // namespace tenring
