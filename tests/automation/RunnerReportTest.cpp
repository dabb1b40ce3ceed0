#include <expat.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"

namespace tenring {
namespace {

const std::string kScripts = std::string(TENRING_TEST_FIXTURES) + "/scripts/";

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs the game's executable headless on a fixture script, standard output and error apart.
Outcome runScript(const std::string& flags, const std::string& script,
                  const test::ScratchFolder& scratch) {
    const std::string errFile = (scratch / "stderr.txt").string();
    const std::string cmd = std::string(TENRING_EXE) + " --headless " + flags + " --script " +
                            kScripts + script + " 2>" + errFile;
    Outcome o;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return o;
    std::array<char, 512> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) o.out.append(buf.data(), n);
    const int raw = pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.err = test::fileBytes(errFile);
    return o;
}

// What a JUnit file holds, read by an XML parser: empty `error` when it is well-formed.
struct Junit {
    std::string error;
    std::map<std::string, std::string> suite;  // the attributes of <testsuite>
    int testcases = 0, failures = 0, errors = 0, skipped = 0;
    std::string firstFailure;  // the message of the first <failure>
    std::vector<std::string> names;
};

Junit readJunit(const std::string& text) {
    Junit j;
    XML_Parser p = XML_ParserCreate("UTF-8");
    XML_SetUserData(p, &j);
    XML_SetStartElementHandler(p, [](void* data, const XML_Char* name, const XML_Char** attrs) {
        Junit& j = *static_cast<Junit*>(data);
        std::map<std::string, std::string> a;
        for (int i = 0; attrs[i]; i += 2) a[attrs[i]] = attrs[i + 1];
        const std::string n = name;
        if (n == "testsuite") j.suite = a;
        if (n == "testcase") ++j.testcases, j.names.push_back(a["name"]);
        if (n == "failure" && j.failures++ == 0) j.firstFailure = a["message"];
        if (n == "error") ++j.errors;
        if (n == "skipped") ++j.skipped;
    });
    if (XML_Parse(p, text.data(), int(text.size()), 1) == XML_STATUS_ERROR)
        j.error = XML_ErrorString(XML_GetErrorCode(p));
    XML_ParserFree(p);
    return j;
}

// Each fixture with and without --keep-going: the status, what standard error says (the failed
// expects, the summary line, the bad lines) and the JUnit report of the expects.
TEST(RunnerReport, StatusesSummaryLineAndJunitReportOfEachScript) {
    struct Case {
        const char* script;
        bool keepGoing;
        int status;
        const char* err;  // standard error, whole
        int cases, failures, errors, skipped;
    } cases[] = {
        {"all-hold.txt", false, 0, "", 2, 0, 0, 0},
        {"all-hold.txt", true, 0, "2 passed, 0 failed\n", 2, 0, 0, 0},
        // Stopped at the first failure: the expects after it are unrun.
        {"two-failed-expects.txt", false, 1, "@:3: expected \"gmenu\", got null\n", 4, 1, 0, 2},
        {"two-failed-expects.txt", true, 1,
         "@:3: expected \"gmenu\", got null\n@:6: expected 7, got 0\n2 passed, 2 failed\n", 4, 2, 0,
         0},
        // A command that cannot be carried out ends the run, kept going or not.
        {"command-fails.txt", false, 1, "@:2: expected \"gmenu\", got null\n", 2, 1, 0, 1},
        {"command-fails.txt", true, 1,
         "@:2: expected \"gmenu\", got null\n@:3: no object \"no-such-button\" on this screen\n"
         "0 passed, 1 failed\n",
         3, 1, 1, 1},
        // Every bad line is listed, and nothing runs.
        {"bad-lines.txt", false, 2,
         "@:3: unknown command \"fly\"\n@:5: expected a frame count, got \"one\"\n"
         "@:6: \"expect\" takes an expression and a JSON value\n",
         3, 0, 3, 0},
        {"bad-lines.txt", true, 2,
         "@:3: unknown command \"fly\"\n@:5: expected a frame count, got \"one\"\n"
         "@:6: \"expect\" takes an expression and a JSON value\n",
         3, 0, 3, 0},
    };
    for (const auto& c : cases) {
        test::ScratchFolder scratch("tenring-junit");
        const std::string report = (scratch / "report.xml").string();
        const std::string flags =
            std::string(c.keepGoing ? "--keep-going " : "") + "--junit " + report;
        const Outcome o = runScript(flags, c.script, scratch);
        const std::string what = std::string(c.script) + (c.keepGoing ? " kept going" : "");
        EXPECT_EQ(o.status, c.status) << what << "\n" << o.err;
        std::string err = c.err;
        for (size_t at; (at = err.find('@')) != std::string::npos;)
            err.replace(at, 1, kScripts + c.script);
        EXPECT_EQ(o.err, err) << what;
        if (c.status == 2) {
            EXPECT_EQ(o.out, "") << what;  // its `print screen` never ran
        }

        Junit j = readJunit(test::fileBytes(report));
        ASSERT_EQ(j.error, "") << what << "\n" << test::fileBytes(report);
        EXPECT_EQ(j.testcases, c.cases) << what;
        EXPECT_EQ(j.failures, c.failures) << what;
        EXPECT_EQ(j.errors, c.errors) << what;
        EXPECT_EQ(j.skipped, c.skipped) << what;
        EXPECT_EQ(j.suite.at("tests"), std::to_string(c.cases)) << what;
        EXPECT_EQ(j.suite.at("failures"), std::to_string(c.failures)) << what;
        EXPECT_EQ(j.suite.at("errors"), std::to_string(c.errors)) << what;
    }
}

TEST(RunnerReport, JunitCasesAreNamedByFileLineAndExpectation) {
    test::ScratchFolder scratch("tenring-junit");
    const std::string report = (scratch / "report.xml").string();
    ASSERT_EQ(runScript("--keep-going --junit " + report, "two-failed-expects.txt", scratch).status,
              1);
    const Junit j = readJunit(test::fileBytes(report));
    const std::string file = kScripts + "two-failed-expects.txt";
    EXPECT_EQ(j.names,
              (std::vector<std::string>{
                  file + ":2 expect screen null", file + ":3 expect screen \"gmenu\"",
                  file + ":5 expect root.cpuScore 0", file + ":6 expect root.cpuScore 7"}));
    EXPECT_EQ(j.firstFailure, "expected \"gmenu\", got null");

    // XML's own specials in a line are escaped, and the file reads back.
    ASSERT_EQ(runScript("--junit " + report, "all-hold.txt", scratch).status, 0);
    const Junit held = readJunit(test::fileBytes(report));
    ASSERT_EQ(held.error, "");
    EXPECT_EQ(held.names.at(1), kScripts + "all-hold.txt:3 expect record \"a<b&c\" null");
}

TEST(RunnerReport, AReportThatCannotBeWrittenOrAFlagWithoutAScriptIsABadCommandLine) {
    test::ScratchFolder scratch("tenring-junit");
    const Outcome o = runScript("--junit /no/such/folder/r.xml", "all-hold.txt", scratch);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "/no/such/folder/r.xml: cannot write the JUnit report\n");
    EXPECT_EQ(o.out, "");  // refused before anything ran

    const std::string lone = std::string(TENRING_EXE) + " --headless --keep-going 2>/dev/null";
    const int raw = std::system(lone.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
}

}  // namespace
}  // namespace tenring
