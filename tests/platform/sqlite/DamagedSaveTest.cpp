// Every way a save can be damaged or out of reach, as one table: what is kept aside (byte for
// byte), what the player is told, what the game loads, and whether the next save reaches the file.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "../../profile/StoreTestUtil.h"
#include "SqliteTestUtil.h"
#include "automation/HeadlessRun.h"
#include "catalogue/Content.h"
#include "platform/sqlite/SqliteStore.h"
#include "profile/LoadOrCreate.h"
#include "profile/SaveRecord.h"

namespace tenring {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Makes a file or folder impossible to write, also for root (the immutable attribute); without
// root, taking away the write permission does it. False when neither works here.
bool setReadOnly(const std::filesystem::path& p, bool on) {
    int fd = open(p.c_str(), O_RDONLY | O_NONBLOCK);
    bool done = false;
    if (fd >= 0) {
        int flags = 0;
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
    }
    if (done || geteuid() == 0) return done;
    const auto write = std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                       std::filesystem::perms::others_write;
    std::error_code ec;
    std::filesystem::permissions(
        p, write, on ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add,
        ec);
    return !ec;
}

struct Fixture {
    ScratchFolder dir;
    DebugLog log;
    std::filesystem::path file() const { return dir / "game.sqlite"; }
    // Files expected beside the save, the time in their names written <UTC>, with their bytes.
    std::map<std::string, std::string> keptAside;
    std::vector<std::filesystem::path> readOnly;  // made writable again at the end
    std::unique_ptr<RawDb> otherProgram;
    std::unique_ptr<SqliteStore> otherCopy;
    bool skipped = false;

    bool mounted = false;

    ~Fixture() {
        otherCopy.reset();
        otherProgram.reset();
        for (const auto& p : readOnly) setReadOnly(p, false);
        if (mounted) umount2(dir.path().c_str(), MNT_DETACH);
    }
    // A small disk of its own in the scratch folder (needs the right to mount).
    void smallDisk() {
        mounted = mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=2m") == 0;
        skipped = !mounted;
    }
    void fillDisk() {
        std::ofstream fill(dir / "fill", std::ios::binary);
        const std::string block(4096, 'f');
        while (fill.write(block.data(), std::streamsize(block.size())) && fill.flush()) {
        }
    }
    void freeDisk() { std::filesystem::remove(dir / "fill"); }

    // A save of this game with `coins` in the wallet, closed cleanly; gives its bytes.
    std::string validSave(double coins) {
        {
            SqliteStore store(file(), log);
            SavedRecords saved{gameContent().records()};
            loadOrCreate(store, saved, log);
            saveRecord(store, saved, "levelC1", {{"coin1", coins}});
        }
        log.drain();
        return fileBytes(file());
    }
    void makeReadOnly(const std::filesystem::path& p) {
        if (!setReadOnly(p, true))
            skipped = true;
        else
            readOnly.push_back(p);
    }
    void makeWritable() {
        for (const auto& p : readOnly) setReadOnly(p, false);
        readOnly.clear();
    }
    std::map<std::string, std::string> filesSetAside() const {
        std::map<std::string, std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            std::string name = e.path().filename().string();
            size_t at = name.find(".damaged-");
            if (at == std::string::npos) continue;
            std::string shown = name.substr(0, at) + ".damaged-<UTC>";
            if (name.size() > at + 25) shown += name.substr(at + 25);  // a -wal of a kept file
            EXPECT_THAT(name.substr(at + 9, 16), ::testing::MatchesRegex("[0-9]{8}T[0-9]{6}Z"));
            out[shown] = fileBytes(e.path());
        }
        return out;
    }
};

// A valid database whose b-tree pages were overwritten in the middle.
std::string damagedBtree(const std::filesystem::path& scratch) {
    {
        RawDb db(scratch);
        db("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT "
           "ROWID");
        db("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
           "INSERT INTO entries SELECT 'key' || i, printf('%.200c', 'v') FROM n");
    }
    std::string bytes = fileBytes(scratch);
    for (size_t i = 3 * 4096 + 8; i < 3 * 4096 + 600 && i < bytes.size(); ++i) bytes[i] = '\x5a';
    std::filesystem::remove(scratch);
    return bytes;
}

// Puts bytes in place as the save and expects them kept aside unchanged.
void damagedFile(Fixture& f, const std::string& bytes) {
    writeBytes(f.file(), bytes);
    f.keptAside["game.sqlite.damaged-<UTC>"] = bytes;
}

// A database made by some other program.
std::string foreignDatabase(Fixture& f, const char* schema) {
    {
        RawDb db(f.dir / "other.db");
        db(schema);
    }
    std::string bytes = fileBytes(f.dir / "other.db");
    std::filesystem::remove(f.dir / "other.db");
    return bytes;
}

std::filesystem::path besideSave(const Fixture& f, const char* suffix) {
    return f.file().string() + suffix;
}

// The save as a killed copy of the game leaves it: the database and its log as they stood, and no
// shared-memory index. `work` writes through a connection that never checkpoints.
void crashImage(Fixture& f, const std::function<void(RawDb&)>& work) {
    const std::filesystem::path db = f.dir / "image.sqlite", wal = f.dir / "image.sqlite-wal";
    {
        RawDb live(f.file());
        live("PRAGMA wal_autocheckpoint=0");
        work(live);
        std::filesystem::copy_file(f.file(), db);
        std::filesystem::copy_file(besideSave(f, "-wal"), wal);
    }
    std::filesystem::rename(db, f.file());
    std::filesystem::rename(wal, besideSave(f, "-wal"));
    std::filesystem::remove(besideSave(f, "-shm"));
}

void setCoins(RawDb& db, int coins) {
    db("UPDATE entries SET value = '{\"coin1\":" + std::to_string(coins) +
       "}' WHERE key = 'levelC1'");
}

// Enough rows to fill many pages of the log or the journal.
void manyRows(RawDb& db, const char* prefix) {
    db(std::string("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                   "INSERT OR REPLACE INTO entries SELECT '") +
       prefix + "' || i, printf('\"%.900c\"', 'r') FROM n");
}

// A crash image whose last commit (600 coins over the 475 of the database) has one byte changed
// at `offset` of the log (negative: from its end); the log is expected kept aside as it is.
void damagedLog(Fixture& f, long offset) {
    f.validSave(475);
    crashImage(f, [](RawDb& db) { setCoins(db, 600); });
    std::string bytes = fileBytes(besideSave(f, "-wal"));
    const size_t at = offset >= 0 ? size_t(offset) : bytes.size() - size_t(-offset);
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    writeBytes(besideSave(f, "-wal"), bytes);
    f.keptAside["game.sqlite-wal.damaged-<UTC>"] = bytes;
}

// The files kept beside the save are those expected, byte for byte.
void expectKeptAside(const Fixture& f) {
    std::map<std::string, std::string> found = f.filesSetAside();
    std::vector<std::string> names, expected;
    for (const auto& [name, bytes] : found) names.push_back(name);
    for (const auto& [name, bytes] : f.keptAside) expected.push_back(name);
    EXPECT_EQ(names, expected);
    for (const auto& [name, bytes] : f.keptAside) {
        auto it = found.find(name);
        if (it == found.end()) continue;
        EXPECT_TRUE(it->second == bytes)
            << name << ": " << it->second.size() << " bytes, " << bytes.size() << " expected";
    }
}

struct Case {
    const char* what;
    std::function<void(Fixture&)> arrange;
    bool fresh;        // the game starts from a new save (welcome panel, 100 coins)
    const char* told;  // what the one notice says (nullptr: nothing is told)
    bool savedAtOnce;  // the first save reaches the file
    std::function<void(Fixture&)> release = nullptr;  // frees what kept the save from the file
    bool fileKept = true;  // a save that cannot be written is never replaced by a fresh one
    std::function<void(Fixture&, SqliteStore&)> beforeSave = nullptr;
    std::function<void(Fixture&, SqliteStore&)> check = nullptr;
};

const Case kCases[] = {
    {"no save yet", [](Fixture&) {}, true, nullptr, true},
    {"a save of this game", [](Fixture& f) { f.validSave(475); }, false, nullptr, true},
    {"not a database", [](Fixture& f) { damagedFile(f, std::string(5000, 'G')); }, true,
     "could not be used", true},
    {"truncated",
     [](Fixture& f) {
         std::string bytes = f.validSave(475);
         std::filesystem::remove(f.file());
         damagedFile(f, bytes.substr(0, bytes.size() / 2 + 100));
     },
     true, "could not be used", true},
    {"header only",
     [](Fixture& f) {
         std::string bytes = f.validSave(475);
         std::filesystem::remove(f.file());
         damagedFile(f, bytes.substr(0, 40));
     },
     true, "could not be used", true},
    {"zeroed",
     [](Fixture& f) {
         std::string bytes = f.validSave(475);
         damagedFile(f, std::string(bytes.size(), '\0'));
     },
     true, "could not be used", true},
    {"random bytes",
     [](Fixture& f) {
         std::mt19937 gen(7);
         std::string bytes(16384, '\0');
         for (char& c : bytes) c = static_cast<char>(gen());
         damagedFile(f, bytes);
     },
     true, "could not be used", true},
    {"a damaged b-tree page",
     [](Fixture& f) { damagedFile(f, damagedBtree(f.dir / "scratch.sqlite")); }, true,
     "could not be used", true},
    {"a database of another program",
     [](Fixture& f) {
         damagedFile(f, foreignDatabase(f, "CREATE TABLE users(id INTEGER PRIMARY KEY, name)"));
     },
     true, "not a save of this game", true},
    {"a table named entries with other columns",
     [](Fixture& f) {
         damagedFile(f, foreignDatabase(f, "CREATE TABLE entries(id INTEGER, payload BLOB)"));
     },
     true, "not a save of this game", true},
    {"a write-ahead log without its database",
     [](Fixture& f) {
         {
             // A killed copy of the game: its last saves are only in the log.
             RawDb db(f.dir / "killed.sqlite");
             db("PRAGMA journal_mode=WAL");
             db("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                "WITHOUT ROWID");
             db("INSERT INTO entries VALUES('levelC1', '{\"coin1\":475}')");
             std::filesystem::copy_file(f.dir / "killed.sqlite-wal", f.dir / "game.sqlite-wal");
         }
         std::filesystem::remove(f.dir / "killed.sqlite");
         f.keptAside["game.sqlite-wal.damaged-<UTC>"] = fileBytes(f.dir / "game.sqlite-wal");
     },
     true, "without its database", true},
    {"a log without its shared-memory index in a read-only folder",
     [](Fixture& f) {
         f.validSave(400);
         crashImage(f, [](RawDb& db) { setCoins(db, 475); });
         f.makeReadOnly(f.dir.path());
     },
     false, "Progress is not being saved", false, [](Fixture& f) { f.makeWritable(); }},
    {"a log without its shared-memory index on a full disk",
     [](Fixture& f) {
         f.smallDisk();
         if (f.skipped) return;
         f.validSave(400);
         crashImage(f, [](RawDb& db) { setCoins(db, 475); });
         f.fillDisk();
     },
     false, "Progress is not being saved", false, [](Fixture& f) { f.freeDisk(); }},
    {"a log with a damaged byte in its header", [](Fixture& f) { damagedLog(f, 20); }, false,
     "is damaged", true},
    {"a log with a damaged byte in its last frame", [](Fixture& f) { damagedLog(f, -100); }, false,
     "is damaged", true},
    {"a log cut off in the middle of a write",
     [](Fixture& f) {
         f.validSave(475);
         crashImage(f, [](RawDb& db) {
             db("PRAGMA cache_size=2");
             db("BEGIN");
             setCoins(db, 900);
             manyRows(db, "tail");  // more than the cache holds: pages go to the log uncommitted
         });
     },
     false, nullptr, true},
    {"a log with frames left from before it restarted",
     [](Fixture& f) {
         f.validSave(400);
         crashImage(f, [](RawDb& db) {
             manyRows(db, "old");
             query(db.get(), "PRAGMA wal_checkpoint(RESTART)");
             setCoins(db, 475);  // a new start of the log, over the front of the old frames
         });
     },
     false, nullptr, true},
    {"a save with an extra column, table and index",
     [](Fixture& f) {
         f.validSave(475);
         RawDb db(f.file());
         db("ALTER TABLE entries ADD COLUMN note TEXT");
         db("CREATE TABLE history(play INTEGER PRIMARY KEY, score INTEGER)");
         db("CREATE INDEX entries_by_value ON entries(value)");
     },
     false, nullptr, true, nullptr, true, nullptr,
     [](Fixture&, SqliteStore& store) {
         EXPECT_EQ(query(store.connection(),
                         "SELECT count(*) FROM sqlite_schema WHERE name IN ('history', "
                         "'entries_by_value')"),
                   "2");
     }},
    {"a rollback journal left by an interrupted write",
     [](Fixture& f) {
         f.validSave(475);
         const std::filesystem::path db = f.dir / "image.sqlite",
                                     journal = f.dir / "image.sqlite-journal";
         {
             RawDb live(f.file());
             live("PRAGMA journal_mode=DELETE");
             live("PRAGMA cache_size=2");
             live("BEGIN");
             setCoins(live, 900);
             manyRows(live, "big");  // spills into the database, the old pages in the journal
             std::filesystem::copy_file(f.file(), db);
             std::filesystem::copy_file(besideSave(f, "-journal"), journal);
         }
         std::filesystem::rename(db, f.file());
         std::filesystem::rename(journal, besideSave(f, "-journal"));
     },
     false, nullptr, true, nullptr, true, nullptr,
     [](Fixture& f, SqliteStore&) {
         EXPECT_FALSE(std::filesystem::exists(besideSave(f, "-journal")));
     }},
    {"entries without its primary key, with a key twice and a row without a value",
     [](Fixture& f) {
         f.validSave(475);
         {
             RawDb db(f.file());
             db("CREATE TABLE loose(key TEXT, value TEXT)");
             db("INSERT INTO loose SELECT key, value FROM entries");
             db("INSERT INTO loose VALUES('levelSt1', '{\"SF1\":3,\"SM1\":4}')");
             db("INSERT INTO loose VALUES('levelX', NULL)");
             db("DROP TABLE entries");
             db("ALTER TABLE loose RENAME TO entries");
         }
         f.keptAside["game.sqlite.damaged-<UTC>"] = fileBytes(f.file());
     },
     false, "every value that could be read", true, nullptr, true, nullptr,
     [](Fixture&, SqliteStore& store) {
         // The key given twice carries the row written last (SF1 is the case's own save).
         EXPECT_EQ(show(store.read("levelSt1")), "SF1=1 SM1=4");
         EXPECT_EQ(query(store.connection(),
                         "SELECT pk FROM pragma_table_info('entries') WHERE name = 'key'"),
                   "1");
     }},
    {"a plain text where a record belongs",
     [](Fixture& f) {
         f.validSave(475);
         RawDb db(f.file());
         db("UPDATE entries SET value = '\"just a text\"' WHERE key = 'levelEqu1'");
         // A second damaged row in the same run: logged, but the player is told once.
         db("UPDATE entries SET value = '{\"SF1\": 1' WHERE key = 'levelSt1'");
     },
     false, "levelEqu1", true, nullptr, true, nullptr,
     [](Fixture&, SqliteStore& store) {
         EXPECT_EQ(query(store.connection(),
                         "SELECT value FROM damaged_rows WHERE key = "
                         "'levelEqu1'"),
                   "\"just a text\"");
         EXPECT_EQ(show(store.read("levelEqu1")), R"(equip1="1" equip2="1" equip3="1")");
         EXPECT_EQ(query(store.connection(), "SELECT group_concat(key) FROM damaged_rows"),
                   "levelEqu1,levelSt1");
     }},
    {"a read-only file",
     [](Fixture& f) {
         f.validSave(475);
         f.makeReadOnly(f.file());
     },
     false, "Progress is not being saved", false, [](Fixture& f) { f.makeWritable(); }},
    {"a read-only save from before damaged rows were kept",
     [](Fixture& f) {
         f.validSave(475);
         RawDb(f.file())("DROP TABLE damaged_rows");
         f.makeReadOnly(f.file());
     },
     false, "Progress is not being saved", false, [](Fixture& f) { f.makeWritable(); }},
    {"a read-only folder",
     [](Fixture& f) {
         f.validSave(475);
         f.makeReadOnly(f.dir.path());
     },
     false, "Progress is not being saved", false, [](Fixture& f) { f.makeWritable(); }},
    {"a full disk mid-run", [](Fixture& f) { f.validSave(475); }, false, "failed", false,
     [](Fixture&) {}, true,
     [](Fixture&, SqliteStore& store) {
         // The file may not grow by a single page, and this save needs many.
         query(store.connection(), "PRAGMA max_page_count = 1");
         store.write("levelBig", std::string(200000, 'x'));
     },
     [](Fixture&, SqliteStore& store) {
         query(store.connection(), "PRAGMA max_page_count = 1000000");
     }},
    {"a full disk at the start",
     [](Fixture& f) {
         f.smallDisk();
         if (f.skipped) return;
         f.validSave(475);
         f.fillDisk();
     },
     false, "Progress is not being saved", false, [](Fixture& f) { f.freeDisk(); }},
    {"a full disk mid-run (a real one)",
     [](Fixture& f) {
         f.smallDisk();
         if (!f.skipped) f.validSave(475);
     },
     false, "failed", false, [](Fixture& f) { f.freeDisk(); }, true,
     [](Fixture& f, SqliteStore&) { f.fillDisk(); }},
    {"locked by another program",
     [](Fixture& f) {
         f.validSave(475);
         f.otherProgram = std::make_unique<RawDb>(f.file());
         (*f.otherProgram)("BEGIN IMMEDIATE");
     },
     false, "another program", false, [](Fixture& f) { (*f.otherProgram)("COMMIT"); }},
    {"a second copy of the game",
     [](Fixture& f) {
         f.validSave(475);
         f.otherCopy = std::make_unique<SqliteStore>(f.file(), f.log);
     },
     false, "perhaps another copy of the game", false, [](Fixture& f) { f.otherCopy.reset(); }},
    {"locked against readers",
     [](Fixture& f) {
         f.validSave(475);
         f.otherProgram = std::make_unique<RawDb>(f.file());
         (*f.otherProgram)("PRAGMA locking_mode=EXCLUSIVE");
         (*f.otherProgram)("BEGIN EXCLUSIVE");
         (*f.otherProgram)("COMMIT");  // the lock stays until the connection closes
     },
     true, "cannot be read", true, nullptr, true},
};

TEST(DamagedSave, EachCaseKeepsWhatWasSavedAndTellsThePlayer) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        c.arrange(f);
        if (f.skipped) {
            std::cout << "[ SKIPPED  ] " << c.what << ": not possible on this machine\n";
            continue;
        }
        f.log.drain();
        const std::string before = fileBytes(f.file());
        std::vector<std::string> told;
        std::optional<SqliteStore> open;
        open.emplace(f.file(), f.log, [&told](const std::string& m) { told.push_back(m); });
        SqliteStore& store = *open;
        SavedRecords saved{gameContent().records()};
        EXPECT_EQ(loadOrCreate(store, saved, f.log), c.fresh);
        EXPECT_EQ(show(*saved.copy("savedSNCoin")), c.fresh ? "coin1=100" : "coin1=475");
        expectKeptAside(f);
        if (!f.keptAside.empty()) {
            EXPECT_THAT(f.log.drain(),
                        Contains(AllOf(HasSubstr("damaged"), HasSubstr(f.file().string()),
                                       HasSubstr(".damaged-"))));
        }

        if (c.beforeSave) c.beforeSave(f, store);
        const double coins = fieldOf(saved.copy("savedSNCoin"), "coin1").asNumber() + 25;
        EXPECT_EQ(saveRecord(store, saved, "levelC1", {{"coin1", coins}}), c.savedAtOnce);
        EXPECT_EQ(store.saving(), c.savedAtOnce && !store.inMemoryOnly());
        if (!c.savedAtOnce && c.fileKept) {
            EXPECT_TRUE(fileBytes(f.file()) == before);
        }
        // Nothing more is told however often it fails.
        saveRecord(store, saved, "levelSt1", {{"SF1", 1.0}});
        store.retry();
        if (c.told) {
            EXPECT_THAT(told, ElementsAre(HasSubstr(c.told))) << ::testing::PrintToString(told);
            if (!told.empty() && f.keptAside.size() == 1) {
                EXPECT_THAT(told[0], HasSubstr(".damaged-"));
            }
        } else {
            EXPECT_THAT(told, IsEmpty());
        }
        if (c.check) c.check(f, store);

        if (c.release) {
            c.release(f);
            EXPECT_TRUE(store.retry());
            EXPECT_TRUE(store.saving());
        }
        const bool reachesTheFile = !store.inMemoryOnly();
        EXPECT_EQ(show(store.read("levelC1")), "coin1=" + std::to_string(int(coins)));
        open.reset();
        f.otherProgram.reset();
        SqliteStore after(f.file(), f.log);
        EXPECT_EQ(show(after.read("levelC1")),
                  reachesTheFile ? "coin1=" + std::to_string(int(coins)) : "coin1=475");
        expectKeptAside(f);  // and nothing more
    }
}

// The whole game on a save it can read but not write: it plays on the real save (no welcome
// panel, the real wallet), says so once on standard error, and the file keeps what it held.
TEST(DamagedSave, TheGameOnASaveItCannotWritePlaysOnItAndSaysSoOnce) {
    const struct {
        const char* what;
        std::function<void(Fixture&)> block;
        const char* says;
    } cases[] = {
        {"a read-only file", [](Fixture& f) { f.makeReadOnly(f.file()); }, "cannot be written"},
        {"a second copy of the game",
         [](Fixture& f) { f.otherCopy = std::make_unique<SqliteStore>(f.file(), f.log); },
         "another copy of the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.validSave(475);
        const std::string before = fileBytes(f.file());
        c.block(f);
        if (f.skipped) {
            std::cout << "[ SKIPPED  ] " << c.what << ": nothing can be made read-only here\n";
            continue;
        }
        writeBytes(f.dir / "script.txt",
                   "tap play1\n"
                   "expect welcome1.y 2000\n"
                   "frames 1\n"
                   "expect money_txt.text \"Coins: 475\"\n"
                   "store levelC1 {\"coin1\": 500}\n"
                   "frames 200\n"
                   "expect record levelC1 {\"coin1\": 500}\n");
        HeadlessOptions o;
        o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
        o.soundFolder = TENRING_SOUND_DIR;
        o.storeFile = f.file().string();
        o.script = (f.dir / "script.txt").string();
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(o, out, err), 0) << out.str() << err.str();
        std::vector<std::string> lines;
        std::istringstream in(err.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        EXPECT_THAT(lines, ElementsAre(AllOf(HasSubstr("Progress is not being saved"),
                                             HasSubstr(f.file().string()), HasSubstr(c.says))));
        f.makeWritable();
        f.otherCopy.reset();
        EXPECT_TRUE(fileBytes(f.file()) == before);
    }
}

}  // namespace
}  // namespace tenring
