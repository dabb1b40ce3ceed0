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
