#include "platform/sqlite/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "engine/UtcTime.h"
#include "platform/sqlite/WalCheck.h"

namespace tenring {

namespace {

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// One prepared statement, reset after every use.
class Statement {
  public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    int prepare(sqlite3* db, const char* sql) {
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int i, const std::string& s) {
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(stmt_); }
    void reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    // Steps to the end; true when the statement ran through.
    bool run() { return execute() == SQLITE_OK; }
    // Steps to the end; SQLITE_OK when the statement ran through, else its error.
    int execute() {
        int rc;
        while ((rc = step()) == SQLITE_ROW) {
        }
        reset();
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Runs a statement once (pragmas, schema); gives the first column of the first row, if any.
int runOnce(sqlite3* db, const char* sql, std::string* firstText = nullptr) {
    Statement s;
    int rc = s.prepare(db, sql);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = s.step()) == SQLITE_ROW) {
        if (first && firstText) {
            const unsigned char* t = sqlite3_column_text(s.get(), 0);
            *firstText = t ? reinterpret_cast<const char*>(t) : "";
        }
        first = false;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string columnText(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    return t ? std::string(reinterpret_cast<const char*>(t),
                           static_cast<size_t>(sqlite3_column_bytes(s, col)))
             : std::string();
}

}  // namespace

// The reading statements need the table entries; the writing ones damaged_rows as well.
struct SqliteStore::Statements {
    Statement select, all, upsert, erase, keepDamaged, begin, commit;
    bool writing = false;

    int prepare(sqlite3* db, bool forWriting) {
        struct Entry {
            Statement* s;
            const char* sql;
            bool writes;
        } entries[] = {
            {&select, "SELECT value FROM entries WHERE key = ?1", false},
            {&all, "SELECT key, value FROM entries", false},
            {&upsert,
             "INSERT INTO entries(key, value) VALUES(?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
             true},
            {&erase, "DELETE FROM entries WHERE key = ?1", true},
            {&keepDamaged,
             "INSERT INTO damaged_rows(key, value, copied_at) "
             "SELECT key, value, ?2 FROM entries WHERE key = ?1",
             true},
            {&begin, "BEGIN IMMEDIATE", true},
            {&commit, "COMMIT", true},
        };
        for (const Entry& e : entries) {
            if (e.writes && !forWriting) continue;
            int rc = e.s->prepare(db, e.sql);
            if (rc != SQLITE_OK) return rc;
        }
        writing = forWriting;
        return SQLITE_OK;
    }
};

// --- opening ---------------------------------------------------------------------------------

namespace {

// The longest any statement waits for another program's lock: a save never holds up a frame.
constexpr int kBusyMs = 2;
#if defined(__EMSCRIPTEN__)
// A browser's file system has no shared memory for a write-ahead log's index: a rollback journal
// keeps the file whole at every commit just as well there.
constexpr const char* kJournalMode = "PRAGMA journal_mode=TRUNCATE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

std::filesystem::path withSuffix(const std::filesystem::path& p, const std::string& suffix) {
    std::filesystem::path out = p;
    out += suffix;
    return out;
}

// `<p><tag><UTC time>`, with -2, -3, ... when that name is taken.
std::filesystem::path stampedName(const std::filesystem::path& p, const std::string& tag) {
    const std::string stamp = tag + utcNow("%Y%m%dT%H%M%SZ");
    std::filesystem::path out = withSuffix(p, stamp);
    for (int n = 2; std::filesystem::exists(out); ++n)
        out = withSuffix(p, stamp + "-" + std::to_string(n));
    return out;
}

std::string readWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uintmax_t sizeOr0(const std::filesystem::path& p) {
    std::error_code ec;
    std::uintmax_t n = std::filesystem::file_size(p, ec);
    return ec ? 0 : n;
}

// A URI that opens the file for reading without its lock files (for a folder that cannot be
// written); only right when no write-ahead log holds changes.
std::string immutableUri(const std::filesystem::path& file) {
    std::string out = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "?immutable=1";
}

// Opens a connection for reading or for writing; the immutable fallback reads a file in a folder
// that cannot be written.
int openConnection(const std::filesystem::path& file, bool writable, sqlite3** db) {
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(file.c_str(), db, flags, nullptr);
    if (rc == SQLITE_OK) rc = runOnce(*db, "SELECT count(*) FROM sqlite_schema");
    // Only a folder that refuses the lock files (read-only, or a full disk) calls for it, never a
    // lock another program holds or a damaged file.
    const int primary = rc & 0xff;
    const bool noLockFiles =
        primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL;
    if (rc == SQLITE_OK || writable || !noLockFiles || file == ":memory:" ||
        sizeOr0(withSuffix(file, "-wal")) > 0)
        return rc;
    sqlite3_close_v2(*db);
    *db = nullptr;
    rc = sqlite3_open_v2(immutableUri(file).c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                         nullptr);
    if (rc == SQLITE_OK) rc = runOnce(*db, "SELECT count(*) FROM sqlite_schema");
    return rc;
}

std::string errorOf(sqlite3* db, int rc) {
    return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file, DebugLog& log, SaveNotice notice,
                         bool heldElsewhere)
    : file_(std::move(file)), log_(log), notice_(std::move(notice)), heldElsewhere_(heldElsewhere) {
    std::string why;
    // Only the copy that holds the save looks into its log or sets anything aside: a second copy
    // would do so under the first one's feet.
    holder_ = takeRunLock() != RunLock::Busy;
    if (holder_) checkLog();
    const Looked looked = lookAt(why);
    bool usable = looked == Looked::Ours || looked == Looked::Missing;
    if (looked == Looked::Damaged || looked == Looked::DamagedRows) {
        if (!holder_) {
            why = "it looks damaged while another copy of the game holds it: " + why;
            usable = false;
        } else if (looked == Looked::Damaged) {
            usable = setAside(file_, why);
        } else {
            usable = setAside(file_, why,
                              "a new save was started with every value that could be read from it");
            if (!usable) carried_.clear();
        }
    }
    if (looked == Looked::Missing && holder_) setAsideLoneLog();
    access_ = Access::Waiting;
    if (usable) usable = connect(file_, true, why) || connectForReading();
    if (!usable)
        startInMemory(why);
    else if (!takeLock(why))
        stopSaving(why);
    noteRowsAtOpen();
    carryRows();
}

void SqliteStore::noteRowsAtOpen() {
    // Only while this copy holds the save is it the file's one writer, so that what a row held
    // at the start stays true until this copy writes it.
    if (!st_ || runLock_ < 0) return;
    Statement& s = st_->all;
    while (s.step() == SQLITE_ROW) {
        std::string key = columnText(s.get(), 0);
        std::string raw = columnText(s.get(), 1);
        if (sqlite3_column_type(s.get(), 1) == SQLITE_TEXT && decode(raw)) soundRows_.insert(key);
        base_.try_emplace(std::move(key), std::move(raw));
    }
    s.reset();
    rowsKnown_ = true;
}

SqliteStore::RunLock SqliteStore::takeRunLock() {
    if (runLock_ >= 0 || file_ == ":memory:") return RunLock::Held;
    if (heldElsewhere_) return RunLock::Busy;
    const std::string path = file_.string() + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return RunLock::Unavailable;  // a folder that takes no new file: nobody writes
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? RunLock::Busy : RunLock::Unavailable;
    }
    runLock_ = fd;
    return RunLock::Held;
}

void SqliteStore::checkLog() {
    if (file_ == ":memory:") return;
    const std::filesystem::path wal = withSuffix(file_, "-wal");
    if (sizeOr0(wal) == 0 || sizeOr0(file_) == 0) return;  // a lone log is set aside whole
    const std::string bytes = readWhole(wal);
    const WalCheck check = checkWriteAheadLog(bytes);
    if (!check.damaged) return;
    const std::filesystem::path kept = stampedName(wal, ".damaged-");
    std::error_code ec;
    std::filesystem::copy_file(wal, kept, ec);
    if (ec) {
        log_.warn("Save log " + wal.string() + " is damaged (" + check.why +
                  ") and could not be kept aside (" + ec.message() + ")");
        return;
    }
    // The live log keeps only what SQLite reads of it, so the damage cannot hide a later commit
    // again; the shared-memory index is rebuilt from it.
    std::filesystem::resize_file(wal, check.keepBytes, ec);
    std::filesystem::remove(withSuffix(file_, "-shm"), ec);
    log_.warn("Save log " + wal.string() + " is damaged (" + check.why + "); kept as " +
              kept.string());
    tell("The save file's log " + wal.string() + " is damaged (" + check.why + "). It is kept as " +
         kept.string() + " and the game goes on with what the save holds before the damage.");
}

SqliteStore::Looked SqliteStore::lookAt(std::string& why) {
    if (file_ == ":memory:") return Looked::Missing;
    std::error_code ec;
    const bool there = std::filesystem::exists(file_, ec);
    if (!there) return Looked::Missing;
    if (!std::filesystem::is_regular_file(file_, ec)) {
        why = "it is not a file";
        return Looked::Unreadable;
    }
    // An empty file is an empty database: SQLite would drop a write-ahead log beside it.
    if (sizeOr0(file_) == 0) return Looked::Missing;
    // A connection that only reads and leaves the journal as it is: nothing in the file changes
    // before it is known to be a save.
    sqlite3* db = nullptr;
    int rc = openConnection(file_, false, &db);
    const std::filesystem::path journal = withSuffix(file_, "-journal");
    if ((rc & 0xff) == SQLITE_READONLY && holder_ && sizeOr0(journal) > 0) {
        // A rollback journal left by an interrupted write: only a connection that may write
        // rolls it back.
        sqlite3_close_v2(db);
        db = nullptr;
        if (recoverJournal()) rc = openConnection(file_, false, &db);
    }
    const int primary = rc & 0xff;
    if ((primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_FULL ||
         primary == SQLITE_READONLY) &&
        (sizeOr0(withSuffix(file_, "-wal")) > 0 || sizeOr0(journal) > 0)) {
        // The log or journal needs files beside the save that the folder does not take: a copy
        // of the three in a folder of our own reads the same.
        sqlite3_close_v2(db);
        db = nullptr;
        if (makePrivateCopy()) rc = openConnection(privateFile(), true, &db);
    }
    Looked out = Looked::Ours;
    std::string check;
    if (rc == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, kBusyMs);
        rc = runOnce(db, "PRAGMA integrity_check", &check);
    }
    if (rc != SQLITE_OK) {
        why = errorOf(db, rc);
        if ((rc & 0xff) == SQLITE_BUSY) why = "another program holds it locked";
        out = isDamageCode(rc) ? Looked::Damaged : Looked::Unreadable;
    } else if (check != "ok") {
        why = "integrity check: " + check;
        out = Looked::Damaged;
    } else {
        out = lookAtSchema(db, why);
    }
    sqlite3_close_v2(db);
    return out;
}

// A save is ours when `entries` has a save's columns; whatever else the file holds is left alone.
SqliteStore::Looked SqliteStore::lookAtSchema(sqlite3* db, std::string& why) {
    auto columns = [db](const char* table) {
        std::string names;
        runOnce(db,
                (std::string("SELECT ',' || group_concat(name, ',') || ',' FROM "
                             "pragma_table_info('") +
                 table + "')")
                    .c_str(),
                &names);
        return names;
    };
    auto has = [](const std::string& names, const char* column) {
        return names.find(std::string(",") + column + ",") != std::string::npos;
    };
    const std::string entries = columns("entries");
    const std::string damaged = columns("damaged_rows");
    auto shown = [](const std::string& names) {
        return names.size() > 2 ? names.substr(1, names.size() - 2) : std::string();
    };
    if (entries.empty()) {
        std::string others;
        runOnce(db,
                "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_schema WHERE "
                "name NOT LIKE 'sqlite_%' AND name != 'damaged_rows'",
                &others);
        if (others.empty()) return Looked::Ours;  // no save's tables yet
        why = "not a save of this game: it holds " + others;
        return Looked::Damaged;
    }
    if (!has(entries, "key") || !has(entries, "value") ||
        (!damaged.empty() &&
         !(has(damaged, "key") && has(damaged, "value") && has(damaged, "copied_at")))) {
        why = "not a save of this game: its tables have other columns (entries: " + shown(entries) +
              "; damaged_rows: " + shown(damaged) + ")";
        return Looked::Damaged;
    }
    // Rows that a save cannot be written over: no key to replace a row by, a key twice, a
    // missing key or value.
    std::string keyed, twice, empty;
    runOnce(db,
            "SELECT (SELECT pk FROM pragma_table_info('entries') WHERE name = 'key') = 1 AND "
            "(SELECT count(*) FROM pragma_table_info('entries') WHERE pk > 0) = 1",
            &keyed);
    runOnce(db, "SELECT count(*) - count(DISTINCT key) FROM entries", &twice);
    runOnce(db, "SELECT count(*) FROM entries WHERE key IS NULL OR value IS NULL", &empty);
    std::vector<std::string> faults;
    if (keyed != "1") faults.push_back("its table entries has no primary key on key");
    if (twice != "0") faults.push_back("it holds a key more than once");
    if (empty != "0") faults.push_back("it holds a row without a key or a value");
    if (faults.empty()) return Looked::Ours;
    for (size_t i = 0; i < faults.size(); ++i) why += (i ? "; " : "") + faults[i];
    readRowsToCarry(db);
    return Looked::DamagedRows;
}

// Every row that decodes, for the new save; of a key given twice, the row written last.
void SqliteStore::readRowsToCarry(sqlite3* db) {
    Statement s;
    if (s.prepare(db, "SELECT key, value FROM entries WHERE key IS NOT NULL ORDER BY rowid") !=
            SQLITE_OK &&
        s.prepare(db, "SELECT key, value FROM entries WHERE key IS NOT NULL") != SQLITE_OK)
        return;
    std::map<std::string, size_t> at;
    while (s.step() == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 1) != SQLITE_TEXT) continue;
        std::optional<StoredValue> value = decode(columnText(s.get(), 1));
        if (!value) continue;
        std::string key = columnText(s.get(), 0);
        auto [it, fresh] = at.emplace(key, carried_.size());
        if (fresh)
            carried_.emplace_back(std::move(key), std::move(*value));
        else
            carried_[it->second].second = std::move(*value);
    }
}

bool SqliteStore::recoverJournal() {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyMs);
        rc = runOnce(db, "SELECT count(*) FROM sqlite_schema");
    }
    sqlite3_close_v2(db);
    const bool done = rc == SQLITE_OK && sizeOr0(withSuffix(file_, "-journal")) == 0;
    if (done)
        log_.write("Save file " + file_.string() +
                   ": an interrupted write left in its rollback journal was rolled back");
    return done;
}

void SqliteStore::carryRows() {
    if (carried_.empty() || access_ == Access::Memory) return;
    for (auto& [key, value] : carried_) write(key, value);
    carried_.clear();
    flush();
}

bool SqliteStore::makePrivateCopy() {
    removePrivateCopy();
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "tenring-save-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    privateCopy_ = pattern;
    bool ok = true;
    for (const char* suffix : {"", "-wal", "-journal"}) {
        const std::filesystem::path from = withSuffix(file_, suffix);
        if (!std::filesystem::exists(from, ec)) continue;
        std::filesystem::copy_file(from, withSuffix(privateFile(), suffix), ec);
        if (ec) ok = false;
    }
    if (!ok)
        removePrivateCopy();
    else
        log_.write("Save file " + file_.string() + " is read from a private copy in " +
                   privateCopy_.string() + ": its folder takes no files beside it");
    return ok;
}

std::filesystem::path SqliteStore::privateFile() const {
    return privateCopy_ / "save.sqlite";
}

void SqliteStore::removePrivateCopy() {
    if (privateCopy_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(privateCopy_, ec);
    privateCopy_.clear();
}

// The connection of a copy that cannot write: the file itself, or the private copy of it.
bool SqliteStore::connectForReading() {
    std::string ignored;
    if (privateCopy_.empty()) return connect(file_, false, ignored);
    if (!connect(privateFile(), true, ignored)) return false;
    readOnlyConnection_ = true;  // it never writes to the save
    return true;
}

bool SqliteStore::connect(const std::filesystem::path& at, bool writable, std::string& why) {
    closeDb();
    int rc = openConnection(at, writable, &db_);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyMs);
        readOnlyConnection_ = sqlite3_db_readonly(db_, "main") == 1;
        sqlite3_commit_hook(
            db_,
            [](void* store) {
                ++static_cast<SqliteStore*>(store)->commits_;
                return 0;
            },
            this);
        if (!readOnlyConnection_) {
            std::string mode;
            rc = runOnce(db_, kJournalMode, &mode);
            if (rc == SQLITE_OK) rc = runOnce(db_, "PRAGMA synchronous=FULL");
        }
    }
    if (rc != SQLITE_OK) {
        why = errorOf(db_, rc);
        closeDb();
        return false;
    }
    // A file without a save's tables yet (new, or made by another copy a moment ago) gets them
    // when the lock is taken.
    // A save that lacks only damaged_rows can still be read.
    for (bool forWriting : {true, false}) {
        auto st = std::make_unique<Statements>();
        if (st->prepare(db_, forWriting) != SQLITE_OK) continue;
        st_ = std::move(st);
        break;
    }
    return true;
}

bool SqliteStore::takeLock(std::string& why) {
    if (access_ == Access::Waiting && (!db_ || readOnlyConnection_)) {
        // Opened for reading only: see whether the file can be written now.
        std::string detail;
        if (!connect(file_, true, detail) || readOnlyConnection_) {
            if (!db_) connectForReading();
            why = "the file or its folder cannot be written";
            if (!detail.empty()) why += ": " + detail;
            return false;
        }
    }
    if (!db_) {
        why = "the file cannot be opened";
        return false;
    }
    if (access_ == Access::Waiting && takeRunLock() == RunLock::Busy) {
        why = "another program, perhaps another copy of the game, is using it";
        return false;
    }
    removePrivateCopy();  // the file itself is open for writing now
    if (!sqlite3_get_autocommit(db_)) return true;
    const bool makeTables = !st_ || !st_->writing;
    // Taken again after every commit: prepared once.
    int rc = makeTables ? runOnce(db_, "BEGIN IMMEDIATE") : st_->begin.execute();
    if (rc == SQLITE_OK && makeTables) {
        rc = runOnce(db_,
                     "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value "
                     "TEXT NOT NULL) WITHOUT ROWID");
        if (rc == SQLITE_OK)
            rc = runOnce(db_,
                         "CREATE TABLE IF NOT EXISTS damaged_rows(key TEXT NOT NULL, value, "
                         "copied_at TEXT NOT NULL)");
        // The tables are committed at once, so that no later rollback takes them away again.
        if (rc == SQLITE_OK) rc = runOnce(db_, "COMMIT");
        if (rc == SQLITE_OK) rc = runOnce(db_, "BEGIN IMMEDIATE");
        auto st = std::make_unique<Statements>();
        if (rc == SQLITE_OK) rc = st->prepare(db_, true);
        if (rc == SQLITE_OK) st_ = std::move(st);
    }
    // A save from before the history has none of its tables: they are made in the first writing
    // transaction of the run, whatever else the file held.
    // Committed at once, as the save's own tables are.
    if (rc == SQLITE_OK && !historyReady_) {
        rc = prepareHistoryTables();
        if (rc == SQLITE_OK) rc = runOnce(db_, "COMMIT");
        if (rc == SQLITE_OK) rc = runOnce(db_, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) historyReady_ = true;
    }
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        why = primary == SQLITE_BUSY ? "another program, perhaps another copy of the game, is "
                                       "using it"
              : primary == SQLITE_READONLY ? "the file or its folder cannot be written"
                                           : errorOf(db_, rc);
        if (!sqlite3_get_autocommit(db_)) runOnce(db_, "ROLLBACK");
        return false;
    }
    if (access_ == Access::Waiting) {
        access_ = Access::Owner;
        // What waited may have waited for another writer: each key is checked before it is
        // written.
        checkBases_ = !pending_.empty();
    }
    return true;
}

void SqliteStore::startInMemory(const std::string& why) {
    log_.warn("Save file " + file_.string() + " cannot be opened (" + why +
              "); this run keeps the save in memory only");
    tell("Progress is not being saved: the save file " + file_.string() + " cannot be read (" +
         why + "). This run starts from a new game and leaves the file as it is.");
    std::string ignored;
    closeDb();
    removePrivateCopy();
    // Nothing of this run reaches the file: a copy started after it may have the save.
    if (runLock_ >= 0) ::close(std::exchange(runLock_, -1));
    access_ = Access::Memory;
    connect(":memory:", true, ignored);
    takeLock(ignored);
}

void SqliteStore::closeDb() {
    st_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnlyConnection_ = false;
}

bool SqliteStore::setAside(const std::filesystem::path& what, const std::string& why,
                           const std::string& after) {
    closeDb();
    const std::filesystem::path kept = stampedName(what, ".damaged-");
    std::error_code ec;
    std::filesystem::rename(what, kept, ec);
    if (ec) {
        log_.warn("Save file " + what.string() + " is damaged (" + why +
                  ") and could not be set aside (" + ec.message() + ")");
        return false;
    }
    if (what == file_) {
        // The journal belongs to the damaged file; the shared-memory index is rebuilt from it.
        const std::filesystem::path wal = withSuffix(file_, "-wal");
        if (sizeOr0(wal) > 0)
            std::filesystem::rename(wal, withSuffix(kept, "-wal"), ec);
        else
            std::filesystem::remove(wal, ec);  // an empty log holds nothing
    }
    std::filesystem::remove(withSuffix(file_, "-shm"), ec);
    log_.warn("Save file " + what.string() + " is damaged (" + why + "); kept as " + kept.string() +
              ", starting a fresh save");
    tell("The save file " + what.string() + " could not be used (" + why + "). It is kept as " +
         kept.string() + " and " + after + ".");
    return true;
}

void SqliteStore::setAsideLoneLog() {
    if (file_ == ":memory:") return;
    const std::filesystem::path wal = withSuffix(file_, "-wal");
    if (sizeOr0(wal) == 0) return;
    // SQLite would throw away a log whose database is missing or empty; it may hold progress.
    setAside(wal, "the write-ahead log is there without its database");
}

void SqliteStore::stopSaving(const std::string& why) {
    if (access_ == Access::Memory) return;
    const bool news = !toldNotSaving_ || why != notSavingWhy_;
    if (news)
        log_.warn("Save file " + file_.string() + " cannot be written (" + why +
                  "); the changes are kept and written when it can be");
    notSavingWhy_ = why;
    if (toldNotSaving_) return;
    toldNotSaving_ = true;
    tell("Progress is not being saved: the save file " + file_.string() + " cannot be written (" +
         why + "). The game goes on with what it has read and keeps trying to save.");
}

void SqliteStore::tell(const std::string& message) {
    if (notice_) notice_(message);
}

SqliteStore::~SqliteStore() {
    steps_ = 0;
    if (!pending_.empty() || !pendingPlays_.empty() || replayNeeded_) flush();
    if (!pending_.empty())
        log_.warn("Save file " + file_.string() + ": " + std::to_string(pending_.size()) +
                  " changed keys could not be written before the end");
    if (db_ && !sqlite3_get_autocommit(db_)) runOnce(db_, "COMMIT");
    closeDb();
    removePrivateCopy();
    if (runLock_ >= 0) ::close(runLock_);  // lets the next copy of the game have the save
}

// --- reading and writing ---------------------------------------------------------------------

bool SqliteStore::readable() {
    // A copy that opened a new save before its holder's first commit finds the tables later.
    if (!st_ && db_) {
        auto st = std::make_unique<Statements>();
        if (st->prepare(db_, false) == SQLITE_OK) st_ = std::move(st);
    }
    return st_ != nullptr;
}

std::optional<StoredValue> SqliteStore::readRow(const std::string& key) {
    if (!readable()) return std::nullopt;
    Statement& s = st_->select;
    s.bind(1, key);
    int rc = s.step();
    if (rc != SQLITE_ROW) {
        s.reset();
        if (rc == SQLITE_DONE) {
            base_.try_emplace(key, std::nullopt);
            soundRows_.insert(key);
        }
        return std::nullopt;
    }
    std::optional<StoredValue> out;
    const std::string raw = columnText(s.get(), 0);
    if (sqlite3_column_type(s.get(), 0) == SQLITE_TEXT) out = decode(raw);
    s.reset();
    base_.try_emplace(key, raw);
    if (out) soundRows_.insert(key);
    if (!out && reportedRows_.insert(key).second)
        log_.warn("Save key " + key + " holds a value that does not decode; it reads as missing");
    return out;
}

std::optional<StoredValue> SqliteStore::read(const std::string& key) {
    auto it = held_.find(key);
    if (it == held_.end()) it = held_.emplace(key, readKept(key)).first;
    return it->second;
}

std::optional<StoredValue> SqliteStore::readKept(const std::string& key) {
    auto it = pending_.find(key);
    if (it != pending_.end()) return it->second;
    return readRow(key);
}

void SqliteStore::keepDamagedRow(const std::string& key, bool always) {
    if (!always && soundRows_.count(key)) return;  // known to decode: no need to look again
    if (!always && rowsKnown_) {
        // No row when the save opened, nor written since: nothing to keep.
        auto base = base_.find(key);
        if (base == base_.end() || !base->second) return;
    }
    Statement& s = st_->select;
    s.bind(1, key);
    bool damaged = false;
    if (s.step() == SQLITE_ROW)
        damaged = always || sqlite3_column_type(s.get(), 0) != SQLITE_TEXT ||
                  !decode(columnText(s.get(), 0));
    s.reset();
    if (!damaged) return;
    Statement& k = st_->keepDamaged;
    k.bind(1, key);
    k.bind(2, utcNow("%Y-%m-%dT%H:%M:%SZ"));
    if (!k.run()) return;
    const std::string what =
        always ? "the value of the wrong kind" : "the value that did not decode";
    log_.warn("Save key " + key + ": " + what + " is kept in damaged_rows");
    // One notice for all the damaged rows of a run: the log names each.
    if (std::exchange(toldRows_, true)) return;
    tell("The saved value of " + key + " in " + file_.string() +
         " could not be read. It is kept in the table damaged_rows of that file and was made "
         "again.");
}

bool SqliteStore::applyWrite(const std::string& key, const std::optional<StoredValue>& value) {
    keepDamagedRow(key, keepAside_.count(key) > 0);
    if (value) {
        Statement& s = st_->upsert;
        s.bind(1, key);
        s.bind(2, encode(*value));
        return s.run();
    }
    Statement& s = st_->erase;
    s.bind(1, key);
    return s.run();
}

std::optional<std::string> SqliteStore::rawRow(const std::string& key) {
    if (!readable()) return std::nullopt;
    Statement& s = st_->select;
    s.bind(1, key);
    std::optional<std::string> out;
    if (s.step() == SQLITE_ROW) out = columnText(s.get(), 0);
    s.reset();
    return out;
}

void SqliteStore::write(const std::string& key, const StoredValue& value) {
    held_[key] = value;
    if (notKept_.count(key)) return;  // another copy's value stays
    if (!base_.count(key)) base_[key] = rowsKnown_ ? std::nullopt : rawRow(key);
    pending_[key] = value;
    if (replayNeeded_ || access_ == Access::Waiting || sqlite3_get_autocommit(db_) ||
        !applyWrite(key, value))
        replayNeeded_ = true;
}

void SqliteStore::remove(const std::string& key) {
    held_[key] = std::nullopt;
    if (notKept_.count(key)) return;
    if (!base_.count(key)) base_[key] = rowsKnown_ ? std::nullopt : rawRow(key);
    pending_[key] = std::nullopt;
    if (replayNeeded_ || access_ == Access::Waiting || sqlite3_get_autocommit(db_) ||
        !applyWrite(key, std::nullopt))
        replayNeeded_ = true;
}

void SqliteStore::keepAside(const std::string& key) {
    // Copied just before the key's next write replaces it, in the same transaction.
    keepAside_.insert(key);
}

bool SqliteStore::writeWaiting(std::string& why) {
    if (access_ == Access::Waiting || !db_ || sqlite3_get_autocommit(db_)) {
        if (!takeLock(why)) return false;
        replayNeeded_ = true;  // the new transaction holds none of the waiting changes
    } else if (replayNeeded_) {
        // Some of the waiting changes failed in this transaction: start it again with all.
        runOnce(db_, "ROLLBACK");
        if (!takeLock(why)) return false;
    }
    if (replayNeeded_) {
        for (auto it = pending_.begin(); it != pending_.end();) {
            const auto& [key, value] = *it;
            if (checkBases_ && !keptByFile(key, value)) {
                it = pending_.erase(it);
                continue;
            }
            ++it;
            if (!applyWrite(key, value)) {
                why = sqlite3_errmsg(db_);
                runOnce(db_, "ROLLBACK");
                return false;
            }
        }
        // A play that cannot be written is let go; it never holds back the records.
        std::erase_if(pendingPlays_, [this](const PlayRecord& p) { return !insertPlay(p); });
    }
    if (!st_->commit.run()) {
        why = sqlite3_errmsg(db_);
        if (!sqlite3_get_autocommit(db_)) runOnce(db_, "ROLLBACK");
        return false;
    }
    // Hold the lock on until the next flush. Should another program take it in between, the
    // next flush finds out.
    std::string ignored;
    if (!takeLock(ignored) && access_ == Access::Owner) access_ = Access::Waiting;
    return true;
}

bool SqliteStore::flush() {
    if (steps_ > 0) {
        flushAsked_ = true;
        return true;
    }
    return commitNow();
}

void SqliteStore::beginStep() {
    ++steps_;
}

void SqliteStore::endStep() {
    if (steps_ > 0) --steps_;
    if (std::exchange(flushAsked_, false)) commitNow();
}

bool SqliteStore::keptByFile(const std::string& key, const std::optional<StoredValue>& value) {
    const std::optional<std::string> now = rawRow(key);
    auto base = base_.find(key);
    if (base == base_.end() || base->second == now) return true;
    if (value ? now && *now == encode(*value) : !now) return true;  // it holds this already
    notKept_.insert(key);
    notKeptNews_.push_back(key);
    log_.warn("Save key " + key +
              " was saved by another copy of the game meanwhile; this run's "
              "value is not kept");
    return false;
}

void SqliteStore::tellNotKept() {
    if (notKeptNews_.empty()) return;
    std::string keys;
    for (const std::string& k : notKeptNews_) keys += (keys.empty() ? "" : ", ") + k;
    notKeptNews_.clear();
    tell("Progress of this run is not kept for " + keys +
         ": another copy of the game saved it in the save file " + file_.string() +
         " meanwhile, and the save keeps what that copy saved.");
}

bool SqliteStore::commitNow() {
    if (pending_.empty() && pendingPlays_.empty() && !replayNeeded_) return true;
    std::string why;
    if (!writeWaiting(why)) {
        replayNeeded_ = true;
        if (access_ == Access::Owner) {
            // A full disk or a failed write: the lock is taken again at the next try.
            log_.warn("Save store flush failed (" + why + ") for " + file_.string() +
                      "; the changes are kept and the next flush tries again");
            if (!toldNotSaving_) {
                toldNotSaving_ = true;
                notSavingWhy_ = why;
                tell("Progress is not being saved: writing the save file " + file_.string() +
                     " failed (" + why + "). The game goes on and keeps trying to save.");
            }
        } else {
            stopSaving(why);
        }
        return false;
    }
    for (const auto& [key, value] : pending_) {
        base_[key] = value ? std::optional<std::string>(encode(*value)) : std::nullopt;
        soundRows_.insert(key);
    }
    pending_.clear();
    pendingPlays_.clear();
    keepAside_.clear();
    replayNeeded_ = false;
    checkBases_ = false;
    if (toldNotSaving_) {
        toldNotSaving_ = false;
        log_.write("Save file " + file_.string() + " is written again");
    }
    tellNotKept();
    return true;
}

bool SqliteStore::retry() {
    if (access_ == Access::Memory || (pending_.empty() && pendingPlays_.empty() && !replayNeeded_))
        return true;
    return flush();
}

std::vector<std::string> SqliteStore::keys() {
    std::set<std::string> out;
    if (readable()) {
        Statement& s = st_->all;
        while (s.step() == SQLITE_ROW) {
            std::string key = columnText(s.get(), 0);
            if (pending_.count(key)) continue;
            if (sqlite3_column_type(s.get(), 1) == SQLITE_TEXT && decode(columnText(s.get(), 1)))
                out.insert(std::move(key));
        }
        s.reset();
    }
    for (const auto& [key, value] : pending_)
        if (value) out.insert(key);
    return {out.begin(), out.end()};
}

}  // namespace tenring
