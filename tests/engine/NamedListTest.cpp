/*
 * Checks the order and change rules of a named list, first through TaskList, whose tasks run in
 * the order of their names, and then through NamedList itself. The tasks record their runs in
 * vectors or counters of the test, so the order of execution can be compared with the order that
 * names() reports. A second run shows which effects of the first one last.
 */
#include "engine/NamedList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/TaskList.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

TEST(TaskList, AddKeepsPlaceRemoveOfAbsentDoesNothingReaddGoesToEnd) {
    TaskList tasks;
    std::vector<std::string> ran;
    // The inner lambda copies the pointer n, a parameter gone once task returns, but refers to
    // ran, which outlives the list's use of it.
    auto task = [&](const char* n) { return [&ran, n] { ran.push_back(n); }; };
    EXPECT_TRUE(tasks.add("Strelica1", task("Strelica1")));
    EXPECT_TRUE(tasks.add("stats1a", task("stats1a")));
    EXPECT_TRUE(tasks.add("Uscore1", task("Uscore1")));
    EXPECT_FALSE(
        tasks.add("stats1a", task("other")));  // already there: keeps its place and function
    EXPECT_FALSE(tasks.remove("stats1b"));
    EXPECT_EQ(tasks.names(), (Names{"Strelica1", "stats1a", "Uscore1"}));
    tasks.run();
    EXPECT_EQ(ran, (Names{"Strelica1", "stats1a", "Uscore1"}));
    tasks.remove("Strelica1");
    tasks.add("Strelica1", task("Strelica1"));
    EXPECT_EQ(tasks.names(), (Names{"stats1a", "Uscore1", "Strelica1"}));
}

TEST(TaskList, AbsentObjectStopsOnlyThatTaskAndItRunsAgainNextFrame) {
    TaskList tasks;
    int before = 0, after = 0, tries = 0;
    tasks.add("first", [&] { ++before; });
    tasks.add("stops", [&] {
        ++tries;
        // Absent ends this task's turn within run(): "last" still counts, and the second run tries
        // the task again, so all three counters reach 2.
        throw Absent("mcPlayer");
    });
    tasks.add("last", [&] { ++after; });
    tasks.run();
    tasks.run();
    EXPECT_EQ(before, 2);
    EXPECT_EQ(tries, 2);
    EXPECT_EQ(after, 2);
}

TEST(NamedList, ChangesDuringARunAreSafe) {
    NamedList<std::function<void()>> list;
    std::vector<std::string> ran;
    list.add("a", [&] {
        ran.push_back("a");
        list.remove("b");                            // removed before its turn: skipped
        list.add("c", [&] { ran.push_back("c"); });  // added during the run: waits
        // The running function removes its own entry and then still uses its captures, so forEach
        // has to keep the called function alive until it returns.
        list.remove("a");
        list.add("a", [&] { ran.push_back("a2"); });  // re-added: goes to the end
    });
    list.add("b", [&] { ran.push_back("b"); });
    list.forEach([](const std::string&, const std::function<void()>& f) { f(); });
    EXPECT_EQ(ran, (Names{"a"}));
    EXPECT_EQ(list.names(), (Names{"c", "a"}));
    ran.clear();
    list.forEach([](const std::string&, const std::function<void()>& f) { f(); });
    EXPECT_EQ(ran, (Names{"c", "a2"}));
}

}  // namespace
}  // namespace tenring
