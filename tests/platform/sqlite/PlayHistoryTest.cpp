// The history of plays in the save file: kept beside the records, written with them in one
// commit, whole or not at all after a kill, the newest 200 plays of a level kept, a damaged table
// or row reported and left out while the rest of the save stays, and kept only by the copy of the
// game that holds the save.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <thread>

#include "SqliteTestUtil.h"
#include "engine/BestPlay.h"
#include "platform/sqlite/SqliteStore.h"

namespace tenring {
namespace {

using ::testing::HasSubstr;

PlayRecord playOf(const std::string& level, int score, int shots) {
    PlayRecord p;
    p.level = level;
    p.endedAt = "2026-12-25T12:00:00Z";
    p.finished = true;
    p.score = score;
    p.timeMs = 1000 * score;
    p.weaponClass = 1;
    for (int i = 0; i < shots; ++i) p.shots.push_back({{i * 1.5, -i * 2.25}, i % 11});
    return p;
}

// A save with a coin record and `plays` plays of "lev1" of ten shots each.
void saveWithPlays(const std::filesystem::path& file, int plays) {
    DebugLog log;
    SqliteStore store(file, log);
    store.write("levelC1", Record{{"coin1", 7.0}});
    store.flush();
    for (int i = 0; i < plays; ++i) ASSERT_EQ(store.add(playOf("lev1", i % 101, 10)), i + 1);
}

struct Told {
    std::vector<std::string> notices;
    SaveNotice notice() {
        return [this](const std::string& m) { notices.push_back(m); };
    }
};

TEST(PlayHistory, PlaysComeBackWholeInOrderAndOnlyTheNewest200OfALevelStay) {
    ScratchFolder dir;
    const auto file = dir / "game.sqlite";
    saveWithPlays(file, 203);
    DebugLog log;
    SqliteStore store(file, log);
    ASSERT_EQ(store.add(playOf("lev2", 55, 3)), 204);
    const std::vector<PlayRecord> plays = store.plays("lev1");
    ASSERT_EQ(plays.size(), 200u);
    EXPECT_EQ(plays.front().id, 4);  // the three oldest went
    EXPECT_EQ(plays.back().id, 203);
    const PlayRecord expected = playOf("lev1", 202 % 101, 10);
    const PlayRecord& last = plays.back();
    EXPECT_EQ(last.score, expected.score);
    EXPECT_EQ(last.timeMs, expected.timeMs);
    EXPECT_EQ(last.endedAt, expected.endedAt);
    EXPECT_TRUE(last.finished);
    ASSERT_EQ(last.shots.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(last.shots[i].at.x, expected.shots[i].at.x);
        EXPECT_EQ(last.shots[i].at.y, expected.shots[i].at.y);
        EXPECT_EQ(last.shots[i].value, expected.shots[i].value);
    }
    EXPECT_EQ(store.plays("lev2").size(), 1u);
    EXPECT_EQ(store.count("lev1"), 200);
    EXPECT_EQ(store.count("lev3"), 0);
    ASSERT_TRUE(store.play(204));
    EXPECT_EQ(store.play(204)->level, "lev2");
    EXPECT_FALSE(store.play(1));
    // The records are where they were, and the history is no key of them.
    EXPECT_EQ(store.keys(), std::vector<std::string>{"levelC1"});
    EXPECT_EQ(RawDb(file)("SELECT count(*) FROM play_shots"), "2003");
    EXPECT_TRUE(log.drain().empty());
}

TEST(PlayHistory, APlayReachesTheFileWithTheRecordsOfItsStepInOneCommit) {
    ScratchFolder dir;
    const auto file = dir / "game.sqlite";
    DebugLog log;
    SqliteStore store(file, log);
    RawDb look(file);
    store.beginStep();
    store.write("levelC1", Record{{"coin1", 125.0}});
    store.flush();
    store.add(playOf("lev1", 90, 10));
    EXPECT_EQ(look("SELECT count(*) FROM plays"), "0");  // nothing before the step ends
    EXPECT_EQ(look("SELECT count(*) FROM entries"), "0");
    store.endStep();
    EXPECT_EQ(look("SELECT count(*) FROM plays"), "1");
    EXPECT_EQ(look("SELECT count(*) FROM play_shots"), "10");
    EXPECT_EQ(look("SELECT count(*) FROM entries"), "1");
}

// What damage does to a file that holds two plays of "lev1" (ids 1 and 2) and a coin record.
struct DamageCase {
    const char* name;
    const char* sql;
    std::vector<int64_t> left;  // the ids still read
    const char* logged;
};

const DamageCase kDamage[] = {
    {"a shot without its point",
     "UPDATE play_shots SET x = 'abc' WHERE play = 1 AND n = 3",
     {2},
     "play 1 of the history (lev1) cannot be read: its shot 4 has no point"},
    {"a play short of a shot",
     "DELETE FROM play_shots WHERE play = 2 AND n = 9",
     {1},
     "play 2 of the history (lev1) cannot be read: it has 9 of its 10 shots"},
    {"a value out of range",
     "UPDATE play_shots SET value = 11 WHERE play = 2 AND n = 0",
     {1},
     "its shot 1 has no value from -1 to 10"},
    {"a play without a score",
     "UPDATE plays SET score = 'lots' WHERE id = 1",
     {2},
     "its score is no whole number from 0"},
    {"a history table without its columns",
     "DROP TABLE plays; CREATE TABLE plays(id INTEGER PRIMARY KEY, what TEXT)",
     {},
     "the history table plays lacks its columns"},
};

TEST(PlayHistory, DamageIsReportedAndLeftOutWhileTheRestOfTheSaveStays) {
    for (const DamageCase& c : kDamage) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const auto file = dir / "game.sqlite";
        saveWithPlays(file, 2);
        {
            RawDb raw(file);
            ASSERT_EQ(sqlite3_exec(raw.get(), c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        }
        DebugLog log;
        Told told;
        SqliteStore store(file, log, told.notice());
        std::vector<int64_t> ids;
        for (const PlayRecord& p : store.plays("lev1")) ids.push_back(p.id);
        EXPECT_EQ(ids, c.left);
        store.plays("lev1");  // told once
        std::string lines;
        for (const std::string& l : log.drain()) lines += l + "\n";
        ASSERT_EQ(told.notices.size(), 1u) << lines;
        EXPECT_THAT(told.notices[0], HasSubstr("the rest of the save is as it was"));
        EXPECT_THAT(lines, HasSubstr(c.logged));
        // Nothing else is lost, and the history goes on.
        ASSERT_TRUE(store.read("levelC1"));
        EXPECT_EQ(std::get<Record>(*store.read("levelC1")), (Record{{"coin1", 7.0}}));
        const std::optional<int64_t> id = store.add(playOf("lev1", 80, 10));
        EXPECT_EQ(id, 3);  // no id given twice, not even after the history was set aside
        ASSERT_TRUE(id) << [&] {
            std::string l;
            for (const std::string& x : log.drain()) l += x + "\n";
            return l;
        }();
        EXPECT_TRUE(store.play(*id));
    }
}

// A play that set a best, with what replays it (any valid kept form will do here).
PlayRecord bestOf(const std::string& level, int score) {
    PlayRecord p = playOf(level, score, 10);
    BestPlay best;
    best.level = level;
    best.score = score;
    best.steps = 600;
    best.input = {{12, "tap Fbtn_mc.F_btn1"}};
    p.bestPlay = best.encode();
    return p;
}

TEST(PlayHistory, ABestPlayIsWrittenWithItsPlayAndTheNextBestReplacesIt) {
    ScratchFolder dir;
    const auto file = dir / "game.sqlite";
    const PlayRecord first = bestOf("lev1", 70), second = bestOf("lev1", 90);
    {
        DebugLog log;
        SqliteStore store(file, log);
        RawDb look(file);
        store.beginStep();
        store.add(first);
        EXPECT_EQ(look("SELECT count(*) FROM best_plays"), "0");  // nothing before the step ends
        store.endStep();
        EXPECT_EQ(look("SELECT count(*) FROM best_plays"), "1");
        store.add(playOf("lev1", 95, 10));  // a play that set no best changes nothing
        store.add(bestOf("lev2", 40));
    }
    DebugLog log;
    SqliteStore store(file, log);
    EXPECT_EQ(store.bestPlay("lev1"), (std::pair<int64_t, std::string>{1, first.bestPlay}));
    EXPECT_EQ(store.bestPlay("lev3"), std::nullopt);
    EXPECT_EQ(store.bestPlayLevels(), (std::vector<std::string>{"lev1", "lev2"}));
    ASSERT_EQ(store.add(second), 4);
    EXPECT_EQ(store.bestPlay("lev1"), (std::pair<int64_t, std::string>{4, second.bestPlay}));
    RawDb look(file);
    EXPECT_EQ(look("SELECT count(*) FROM best_plays WHERE level = 'lev1'"), "1");
}

TEST(PlayHistory, ADamagedBestPlayIsLeftOutAndLoggedWhileTheRestStays) {
    const struct {
        const char* name;
        const char* sql;
        const char* logged;
    } cases[] = {
        {"a body cut short", "UPDATE best_plays SET body = substr(body, 1, 30)",
         "the best play of lev1 cannot be read: it is no JSON object"},
        {"a play id that is no number", "UPDATE best_plays SET play = 'first'",
         "its play id is no whole number"},
        {"a body of bytes", "UPDATE best_plays SET body = x'0102'", "it holds no text"},
        {"a body without its input", "UPDATE best_plays SET body = json_remove(body, '$.input')",
         "it has no input"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder dir;
        const auto file = dir / "game.sqlite";
        saveWithPlays(file, 1);
        {
            DebugLog log;
            SqliteStore store(file, log);
            store.add(bestOf("lev1", 70));
        }
        {
            RawDb raw(file);
            ASSERT_EQ(sqlite3_exec(raw.get(), c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        }
        DebugLog log;
        SqliteStore store(file, log);
        EXPECT_EQ(store.bestPlay("lev1"), std::nullopt);
        store.bestPlay("lev1");  // logged once
        std::string lines;
        for (const std::string& l : log.drain()) lines += l + "\n";
        EXPECT_THAT(lines, HasSubstr(c.logged));
        EXPECT_EQ(lines.find(c.logged), lines.rfind(c.logged)) << lines;
        // The records and the history stay, and the next best takes the row's place.
        EXPECT_EQ(std::get<Record>(*store.read("levelC1")), (Record{{"coin1", 7.0}}));
        EXPECT_EQ(store.plays("lev1").size(), 2u);
        const PlayRecord next = bestOf("lev1", 80);
        ASSERT_EQ(store.add(next), 3);
        EXPECT_EQ(store.bestPlay("lev1"), (std::pair<int64_t, std::string>{3, next.bestPlay}));
    }
}

TEST(PlayHistory, OnlyTheCopyThatHoldsTheSaveKeepsHistory) {
    ScratchFolder dir;
    const auto file = dir / "game.sqlite";
    DebugLog log;
    SqliteStore first(file, log);
    SqliteStore second(file, log);
    EXPECT_FALSE(second.add(playOf("lev1", 50, 10)));
    EXPECT_TRUE(first.add(playOf("lev1", 60, 10)));
    EXPECT_EQ(first.plays("lev1").size(), 1u);
}

// The child: adds plays of ten shots one after another and reports each one committed.
[[noreturn]] void playUntilKilled(const std::filesystem::path& file, int ackFd) {
    DebugLog log;
    SqliteStore store(file, log);
    for (int n = 1;; ++n) {
        store.add(playOf("lev1", n % 101, 10));
        const auto ack = static_cast<std::uint32_t>(n);
        if (write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
    }
}

TEST(PlayHistory, AfterAKillEveryPlayIsThereWholeOrNotAtAll) {
    ScratchFolder dir;
    const auto file = dir / "game.sqlite";
    std::mt19937 rng(20261225);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            playUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        std::uint32_t ack = 0, last = 0;
        const int before = 1 + int(rng() % 5);
        for (int i = 0; i < before && read(fds[0], &ack, sizeof ack) == sizeof ack; ++i) last = ack;
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        while (read(fds[0], &ack, sizeof ack) == sizeof ack) last = ack;
        close(fds[0]);

        DebugLog log;
        SqliteStore store(file, log);
        const std::vector<PlayRecord> plays = store.plays("lev1");
        EXPECT_TRUE(log.drain().empty());  // no play half there
        EXPECT_EQ(RawDb(file)("SELECT count(*) FROM play_shots"),
                  std::to_string(10 * plays.size()));
        // Every play the child saw committed is kept (the newest 200).
        ASSERT_FALSE(plays.empty());
        EXPECT_GE(plays.back().id, int64_t(last));
    }
}

// The game itself, killed in the middle of its second play of "lev1": the first play, finished,
// is in the save with all its shots; the second, never ended, is not there at all.
TEST(PlayHistory, TheGameKilledMidPlayKeepsItsFinishedPlayWhole) {
    ScratchFolder dir;
    const auto file = dir / "game.sqlite";
    const auto script = dir / "play.txt";
    {
        std::ofstream s(script);
        s << "tap play1\ntap welcome1\ntap stage1\ntap kateg1\nframes 2\ntap start1\n";
        for (int i = 0; i < 10; ++i) s << "shoot mc_rangeScene.mc_in.t1.bod10\nframes 20\n";
        s << "frames 200\ntap finish1.menuF1\nframes 2\ntap start1\n";
        for (int i = 0; i < 3; ++i) s << "shoot mc_rangeScene.mc_in.t1.bod9\nframes 20\n";
        s << "print screen\nsleep 60000\n";
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        execl(TENRING_EXE, TENRING_EXE, "--headless", "--store", file.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string line;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    EXPECT_EQ(line, "\"lev1\"");  // in the second play, three shots fired
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(fds[0]);

    DebugLog log;
    SqliteStore store(file, log);
    const std::vector<PlayRecord> plays = store.plays("lev1");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].finished);
    EXPECT_EQ(plays[0].score, 100);
    ASSERT_EQ(plays[0].shots.size(), 10u);
    for (const PlayShot& s : plays[0].shots) EXPECT_EQ(s.value, 10);
}

}  // namespace
}  // namespace tenring
