#include "platform/sqlite/SqliteStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../../profile/StoreTestUtil.h"
#include "../../support/ShippedGame.h"
#include "SqliteTestUtil.h"
#include "catalogue/Content.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessSound.h"
#include "profile/LoadOrCreate.h"
#include "profile/SaveRecord.h"

namespace tenring {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SqliteStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path file() const { return dir / "game.sqlite"; }
    std::unique_ptr<SqliteStore> openStore() { return std::make_unique<SqliteStore>(file(), log); }

    ScratchFolder dir;
    DebugLog log;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopeningWithKindsAndFieldOrder) {
    const Record record = {{"zeta", std::string("605")},
                           {"alpha", 2500.0},
                           {"gap", Absentee{}},
                           {"half", -2.5},
                           {"empty", std::string("")}};
    {
        auto store = openStore();
        store->write("levelUnl1", record);
        store->write("levelT1a", std::string("00:14.3"));
        store->write("levelGone", std::string("x"));
        store->remove("levelGone");
        EXPECT_TRUE(store->flush());
    }
    auto store = openStore();
    EXPECT_EQ(store->read("levelUnl1"), StoredValue(record));
    EXPECT_EQ(store->read("levelT1a"), StoredValue(std::string("00:14.3")));
    EXPECT_EQ(store->read("levelGone"), std::nullopt);
    EXPECT_EQ(store->read("levelNever"), std::nullopt);
    EXPECT_THAT(store->keys(), ElementsAre("levelT1a", "levelUnl1"));
    // The rows themselves: JSON that keeps order and kinds, null for absent.
    EXPECT_EQ(query(store->connection(), "SELECT value FROM entries WHERE key = 'levelUnl1'"),
              R"({"zeta":"605","alpha":2500,"gap":null,"half":-2.5,"empty":""})");
    EXPECT_EQ(query(store->connection(), "SELECT value FROM entries WHERE key = 'levelT1a'"),
              R"("00:14.3")");
    EXPECT_EQ(query(store->connection(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(query(store->connection(), "PRAGMA synchronous"), "2");  // FULL
    EXPECT_THAT(log.drain(), IsEmpty());
}

// The game reads from the copy in memory; readKept() shows what the file holds. A row changed
// behind the store's back (here through its own connection) shows the difference.
TEST_F(SqliteStoreTest, ReadsComeFromMemoryOnceAKeyIsKnownAndReadKeptLooksAtTheFile) {
    auto store = openStore();
    store->write("levelT1a", std::string("00:14.3"));
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->read("levelNever"), std::nullopt);
    store->write("levelGone", std::string("x"));
    store->remove("levelGone");
    ASSERT_TRUE(store->flush());
    sqlite3* db = store->connection();
    query(db, "UPDATE entries SET value = '\"00:09.9\"' WHERE key = 'levelT1a'");
    query(db,
          "INSERT INTO entries(key, value) VALUES('levelNever', '\"1\"'), "
          "('levelGone', '\"2\"'), ('levelFresh', '\"3\"')");
    EXPECT_EQ(store->read("levelT1a"), StoredValue(std::string("00:14.3")));
    EXPECT_EQ(store->read("levelNever"), std::nullopt);
    EXPECT_EQ(store->read("levelGone"), std::nullopt);
    EXPECT_EQ(store->read("levelFresh"), StoredValue(std::string("3")));  // first read: the file
    EXPECT_EQ(store->readKept("levelT1a"), StoredValue(std::string("00:09.9")));
    EXPECT_EQ(store->readKept("levelNever"), StoredValue(std::string("1")));
    // A write goes through to both.
    store->write("levelT1a", std::string("00:12.0"));
    EXPECT_EQ(store->read("levelT1a"), StoredValue(std::string("00:12.0")));
    EXPECT_EQ(store->readKept("levelT1a"), StoredValue(std::string("00:12.0")));
    ASSERT_TRUE(store->flush());
    store.reset();
    auto again = openStore();
    EXPECT_EQ(again->read("levelT1a"), StoredValue(std::string("00:12.0")));
}

TEST_F(SqliteStoreTest, LoadOrCreateWritesOnceAndTheFirstScoreRewriteKeepsAbsentFields) {
    {
        auto store = openStore();
        SavedRecords saved{gameContent().records()};
        EXPECT_TRUE(loadOrCreate(*store, saved, log));
        saveRecord(*store, saved, "levelU1", {{"score1", 42.0}});
    }
    auto store = openStore();
    EXPECT_EQ(store->keys().size(), 55u);
    SavedRecords saved{gameContent().records()};
    sqlite3_int64 changesBefore = sqlite3_total_changes64(store->connection());
    EXPECT_FALSE(loadOrCreate(*store, saved, log));
    EXPECT_EQ(sqlite3_total_changes64(store->connection()), changesBefore);
    EXPECT_EQ(show(store->read("levelU1")),
              R"(score1=42 score2="0" score3="0" score4="0" score5="0" score6="0" score7="0" )"
              R"(score8="0" score9="0" score10="0" score11=- score12=- score13=- score14=- )"
              R"(score15=-)");
}

TEST_F(SqliteStoreTest, FailedFlushKeepsTheWritesAndTheNextFlushWritesThem) {
    auto store = openStore();
    store->write("levelC1", Record{{"coin1", 100.0}});
    ASSERT_TRUE(store->flush());
    // Disk full: the file may not grow by a single page.
    query(store->connection(), "PRAGMA max_page_count = 1");
    const std::string big(200000, 'x');
    store->write("levelBig", big);
    store->write("levelC1", Record{{"coin1", 125.0}});
    EXPECT_FALSE(store->flush());
    EXPECT_THAT(log.drain(), ElementsAre(HasSubstr("flush failed")));
    EXPECT_EQ(store->read("levelBig"), StoredValue(big));
    EXPECT_EQ(show(store->read("levelC1")), "coin1=125");
    EXPECT_THAT(store->keys(), ElementsAre("levelBig", "levelC1"));
    store->write("levelSt1", Record{{"SF1", 1.0}, {"SM1", 0.0}});
    EXPECT_FALSE(store->flush());  // still full
    log.drain();

    query(store->connection(), "PRAGMA max_page_count = 1000000");
    EXPECT_TRUE(store->flush());
    EXPECT_THAT(log.drain(), ElementsAre(HasSubstr("is written again")));
    store.reset();
    store = openStore();
    EXPECT_EQ(store->read("levelBig"), StoredValue(big));
    EXPECT_EQ(show(store->read("levelC1")), "coin1=125");
    EXPECT_EQ(show(store->read("levelSt1")), "SF1=1 SM1=0");
    EXPECT_THAT(log.drain(), IsEmpty());
}

TEST_F(SqliteStoreTest, RowThatDoesNotDecodeReadsAbsentAndIsKeptWhenReplaced) {
    const std::pair<const char*, const char*> cases[] = {
        {"bad JSON", "'{\"coin1\": 1'"},
        {"an array", "'[1, 2]'"},
        {"a field holding an object", "'{\"coin1\": {\"n\": 100}}'"},
        {"a field holding a boolean", "'{\"coin1\": true}'"},
        {"a bare number", "'100'"},
        {"not text at all", "x'00ff10'"},
    };
    for (const auto& [what, literal] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(file());
        {
            auto store = openStore();
            SavedRecords saved{gameContent().records()};
            loadOrCreate(*store, saved, log);
        }
        {
            RawDb raw(file());
            raw(std::string("UPDATE entries SET value = ") + literal + " WHERE key = 'levelC1'");
        }
        log.drain();
        auto store = openStore();
        EXPECT_EQ(store->read("levelC1"), std::nullopt);
        EXPECT_EQ(store->keys().size(), 54u);

        // The next main-menu entry creates the record again; the raw row is kept first.
        SavedRecords saved{gameContent().records()};
        EXPECT_TRUE(loadOrCreate(*store, saved, log));
        EXPECT_EQ(show(store->read("levelC1")), "coin1=100");
        std::vector<std::string> lines = log.drain();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_THAT(lines[0], AllOf(HasSubstr("levelC1"), HasSubstr("does not decode")));
        EXPECT_THAT(lines[1], AllOf(HasSubstr("levelC1"), HasSubstr("damaged_rows")));
        EXPECT_EQ(lines[2], "New game save created0");
        sqlite3* db = store->connection();
        EXPECT_EQ(query(db, "SELECT count(*) FROM damaged_rows"), "1");
        EXPECT_EQ(query(db, std::string("SELECT value IS ") + literal +
                                " AND key = 'levelC1' FROM damaged_rows"),
                  "1");
        EXPECT_THAT(
            query(db, "SELECT copied_at FROM damaged_rows"),
            ::testing::MatchesRegex("20[0-9]{2}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"));
        store.reset();
        std::filesystem::remove(dir / "game.sqlite-wal");
        std::filesystem::remove(dir / "game.sqlite-shm");
    }
}

TEST(SqliteStoreOpener, PlacesTheStoreOfANameAndGivesTheSameStoreAgain) {
    ScratchFolder dir;
    DebugLog log;
    {
        auto opener = SqliteStoreOpener::inFolder(dir / "prefs", log);
        KeyValueStore& game = opener->open("game");
        EXPECT_EQ(&game, &opener->open("game"));
        EXPECT_EQ(opener->fileFor("game"), dir / "prefs" / "game.sqlite");
        game.write("levelC1", Record{{"coin1", 100.0}});
        game.flush();
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs" / "game.sqlite"));
    }
    {
        // --store FILE: every name lives in that one file.
        auto opener = SqliteStoreOpener::atFile(dir / "prefs" / "game.sqlite", log);
        EXPECT_EQ(&opener->open("game"), &opener->open("other"));
        EXPECT_EQ(show(opener->open("game").read("levelC1")), "coin1=100");
    }
    std::filesystem::path temporaryFile;
    {
        auto opener = SqliteStoreOpener::temporary(log);
        KeyValueStore& game = opener->open("game");
        EXPECT_THAT(game.keys(), IsEmpty());
        game.write("levelC1", Record{{"coin1", 5.0}});
        EXPECT_TRUE(game.flush());
        temporaryFile = opener->fileFor("game");
        EXPECT_TRUE(std::filesystem::exists(temporaryFile));
    }
    EXPECT_FALSE(std::filesystem::exists(temporaryFile.parent_path()));
    EXPECT_THAT(log.drain(), IsEmpty());
}

TEST(SqliteStoreOpener, AnUnusableFolderKeepsTheSaveInMemory) {
    ScratchFolder dir;
    writeBytes(dir / "file", "x");  // a file where the folder should be
    DebugLog log;
    auto opener = SqliteStoreOpener::inFolder(dir / "file" / "prefs", log);
    KeyValueStore& game = opener->open("game");
    EXPECT_THAT(log.drain(), ElementsAre(HasSubstr("in memory only")));
    game.write("levelC1", Record{{"coin1", 100.0}});
    EXPECT_TRUE(game.flush());
    EXPECT_EQ(show(game.read("levelC1")), "coin1=100");
}

}  // namespace
}  // namespace tenring

namespace tenring {
namespace {

TEST(SqliteStoreOpener, WaitingChangesAreWrittenOnALaterFrameOnceTheLockIsFree) {
    ScratchFolder dir;
    DebugLog log;
    std::vector<std::string> told;
    auto opener = SqliteStoreOpener::atFile(dir / "game.sqlite", log);
    opener->setNotice([&told](const std::string& m) { told.push_back(m); });
    { RawDb(dir / "game.sqlite")("PRAGMA journal_mode=WAL"); }
    auto other = std::make_unique<RawDb>(dir / "game.sqlite");
    (*other)("BEGIN IMMEDIATE");
    KeyValueStore& game = opener->open("game");
    EXPECT_THAT(told, ElementsAre(HasSubstr("another copy of the game")));
    game.write("levelC1", Record{{"coin1", 100.0}});
    EXPECT_FALSE(game.flush());
    (*other)("COMMIT");
    opener->onFrame(500);  // not yet: once a second
    EXPECT_EQ((*other)("SELECT count(*) FROM entries"), "error: no such table: entries");
    opener->onFrame(1000);
    EXPECT_EQ((*other)("SELECT value FROM entries"), R"({"coin1":100})");
    EXPECT_EQ(told.size(), 1u);
}

// A handler's writes, and a frame's, reach the file together as it ends, in one commit: a crash
// in between leaves none of them. Between frames the script's look into the store is the same.
TEST(SqliteStoreOpener, EachHandlerAndEachFrameSavesInOneCommit) {
    ScratchFolder dir;
    DebugLog log;
    auto opener = SqliteStoreOpener::atFile(dir / "game.sqlite", log);
    Engine engine;
    engine.services().stores = opener.get();
    KeyValueStore& store = opener->open("game");
    SqliteStore& sqlite = static_cast<SqliteStore&>(store);
    CommitCount commits(sqlite.connection());
    RawDb other(dir / "game.sqlite");
    auto coins = [&other] { return other("SELECT value FROM entries WHERE key = 'levelC1'"); };
    // Three separate saves, as a finished play pays its coins; the file is looked at after each.
    std::vector<std::string> seen;
    auto pay = [&](double from) {
        for (double c : {from + 25, from + 50, from + 100}) {
            store.write("levelC1", Record{{"coin1", c}});
            store.flush();
            seen.push_back(coins());
        }
    };
    store.write("levelC1", Record{{"coin1", 100.0}});
    store.flush();  // outside a step: at once
    EXPECT_EQ(commits, 1);

    engine.post([&] { pay(100); });
    engine.setFrameTasks([&] {
        if (engine.frame() == 2) pay(200);
    });
    engine.tick();  // the handler, then a frame that saves nothing
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(coins(), R"({"coin1":200})");
    EXPECT_EQ(show(store.readKept("levelC1")), "coin1=200");
    engine.tick();
    EXPECT_EQ(commits, 3);
    EXPECT_EQ(coins(), R"({"coin1":300})");
    const std::string before = R"({"coin1":100})", afterHandler = R"({"coin1":200})";
    EXPECT_THAT(seen,
                ElementsAre(before, before, before, afterHandler, afterHandler, afterHandler));
}

// The statements a connection runs, as SQLite expands them.
struct StatementLog {
    explicit StatementLog(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(
            db, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void* stmt, void*) {
                char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
                static_cast<StatementLog*>(self)->ran.emplace_back(sql ? sql : "");
                sqlite3_free(sql);
                return 0;
            },
            this);
    }
    ~StatementLog() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    std::vector<std::string> reads() const {
        std::vector<std::string> out;
        for (const std::string& s : ran)
            if (s.find("SELECT") != std::string::npos) out.push_back(s);
        return out;
    }
    std::vector<std::string> ran;

  private:
    sqlite3* db_;
};

// The copy that holds the save looks at every row as it opens: a write of a row that decoded
// then, or of a key that had no row, reads nothing first. A row that did not decode is still
// kept aside before it is replaced.
TEST_F(SqliteStoreTest, WritesReadNoRowFirstExceptOneThatDidNotDecode) {
    {
        auto store = openStore();
        store->write("levelC1", Record{{"coin1", 100.0}});
        store->write("levelSt1", Record{{"SF1", 0.0}, {"SM1", 0.0}});
        ASSERT_TRUE(store->flush());
    }
    {
        RawDb raw(file());
        raw("UPDATE entries SET value = '{\"SF1\": 1' WHERE key = 'levelSt1'");
    }
    auto store = openStore();
    StatementLog statements(store->connection());
    store->write("levelC1", Record{{"coin1", 125.0}});
    store->write("levelT1a", std::string("00:14.3"));
    store->write("levelSt1", Record{{"SF1", 1.0}, {"SM1", 0.0}});
    ASSERT_TRUE(store->flush());
    EXPECT_THAT(statements.reads(), ElementsAre("SELECT value FROM entries WHERE key = 'levelSt1'",
                                                HasSubstr("INSERT INTO damaged_rows")));
    EXPECT_EQ(query(store->connection(), "SELECT value FROM damaged_rows"), R"({"SF1": 1)");
    store.reset();
    store = openStore();
    EXPECT_EQ(show(store->read("levelC1")), "coin1=125");
    EXPECT_EQ(show(store->read("levelSt1")), "SF1=1 SM1=0");
    EXPECT_EQ(store->read("levelT1a"), StoredValue(std::string("00:14.3")));
}

// A player's first tap, on the launch screen's play button, opens a new save and makes all of its
// records as the main menu is entered: the records in one commit, with one wait for the disk, not
// one a record. Before it the new file is switched to a write-ahead log and given its tables (the
// records', then the history's), a commit each, so that another copy finds them from the start.
TEST(SqliteStoreOpener, TheFirstTapOnAFreshSaveMakesItsRecordsInOneCommit) {
    ScratchFolder dir;
    test::ShippedGame g;
    HeadlessSound sound{g.engine, [](const std::string&) { return 0.0; }};
    g.start(sound);
    auto opener = SqliteStoreOpener::atFile(dir / "game.sqlite", g.engine.log());
    g.engine.services().stores = opener.get();
    g.engine.tick();
    EXPECT_EQ(opener->commits(), 0u);
    // As the window delivers a tap: the press and the release, each a handler of its own.
    const Point play = g.root().obj("play1").stageBounds().centre();
    g.engine.post([&] { g.engine.input().pointerDown(play.x, play.y); });
    g.engine.post([&] { g.engine.input().pointerUp(play.x, play.y); });
    g.engine.tick();
    EXPECT_EQ(g.root().screenLabel(), "gmenu");
    EXPECT_EQ(opener->commits(), 4u);
    EXPECT_EQ(RawDb(dir / "game.sqlite")("SELECT count(*) FROM entries"), "55");
    g.engine.tick();
    EXPECT_EQ(opener->commits(), 4u);
    g.engine.services().stores = &g.stores;
}

// A save another copy holds by a lock outside the file (another tab of a browser): this copy reads
// it, tells its player once, and writes nothing, on any frame, nor when it ends.
TEST(SqliteStoreOpener, ASaveHeldElsewhereIsReadAndNeverWritten) {
    ScratchFolder dir;
    DebugLog log;
    const std::filesystem::path file = dir / "game.sqlite";
    {
        auto first = SqliteStoreOpener::atFile(file, log);
        KeyValueStore& game = first->open("game");
        game.write("levelC1", Record{{"coin1", 250.0}});
        game.flush();
        const std::uint64_t made = first->commits();
        EXPECT_GE(made, 1u);
        game.write("levelC1", Record{{"coin1", 300.0}});
        game.flush();
        EXPECT_EQ(first->commits(), made + 1);
        game.flush();  // nothing new: no commit
        EXPECT_EQ(first->commits(), made + 1);
    }
    std::vector<std::string> told;
    auto second = SqliteStoreOpener::atFile(file, log);
    second->setHeldElsewhere(true);
    second->setNotice([&told](const std::string& m) { told.push_back(m); });
    KeyValueStore& game = second->open("game");
    EXPECT_EQ(show(game.read("levelC1")), "coin1=300");
    EXPECT_THAT(told, ElementsAre(HasSubstr("another copy of the game")));
    game.write("levelC1", Record{{"coin1", 999.0}});
    game.flush();
    EXPECT_EQ(show(game.read("levelC1")), "coin1=999");  // the run plays on with it
    second->onFrame(1000);
    second->onFrame(5000);
    EXPECT_EQ(second->commits(), 0u);
    EXPECT_EQ(told.size(), 1u);
    second.reset();
    EXPECT_EQ(RawDb(file)("SELECT value FROM entries WHERE key = 'levelC1'"), R"({"coin1":300})");
}

}  // namespace
}  // namespace tenring
