#include "platform/sqlite/SqliteStore.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

namespace tenring {

namespace {

using Json = nlohmann::ordered_json;

bool isDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string utcStamp(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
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
    bool run() {
        int rc;
        while ((rc = step()) == SQLITE_ROW) {
        }
        reset();
        return rc == SQLITE_DONE;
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

struct SqliteStore::Statements {
    Statement select, upsert, erase, all, keepDamaged, begin, commit, rollback;

    int prepare(sqlite3* db) {
        struct Entry {
            Statement* s;
            const char* sql;
        } entries[] = {
            {&select, "SELECT value FROM entries WHERE key = ?1"},
            {&upsert,
             "INSERT INTO entries(key, value) VALUES(?1, ?2) "
             "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
            {&erase, "DELETE FROM entries WHERE key = ?1"},
            {&all, "SELECT key, value FROM entries"},
            {&keepDamaged,
             "INSERT INTO damaged_rows(key, value, copied_at) "
             "SELECT key, value, ?2 FROM entries WHERE key = ?1"},
            {&begin, "BEGIN IMMEDIATE"},
            {&commit, "COMMIT"},
            {&rollback, "ROLLBACK"},
        };
        for (const Entry& e : entries) {
            int rc = e.s->prepare(db, e.sql);
            if (rc != SQLITE_OK) return rc;
        }
        return SQLITE_OK;
    }
};

// --- encoding --------------------------------------------------------------------------------

std::string SqliteStore::encode(const StoredValue& value) {
    Json j;
    if (const std::string* s = std::get_if<std::string>(&value)) {
        j = *s;
    } else {
        j = Json::object();
        for (const Field& f : std::get<Record>(value)) {
            Json& slot = j[f.name];
            if (const std::string* s = std::get_if<std::string>(&f.value)) {
                slot = *s;
            } else if (const double* d = std::get_if<double>(&f.value)) {
                // Whole numbers are written without a fraction; they still read back as numbers.
                // JSON has no NaN or infinity: such a number is stored as null and reads absent.
                if (*d == std::trunc(*d) && std::fabs(*d) < 9007199254740992.0)
                    slot = static_cast<std::int64_t>(*d);
                else if (std::isfinite(*d))
                    slot = *d;
            }
            // An absent field stays null.
        }
    }
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<StoredValue> SqliteStore::decode(const std::string& text) {
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    if (j.is_string()) return StoredValue(j.get<std::string>());
    if (!j.is_object()) return std::nullopt;
    Record record;
    for (auto& [name, v] : j.items()) {
        if (v.is_string())
            record.push_back({name, v.get<std::string>()});
        else if (v.is_number())
            record.push_back({name, v.get<double>()});
        else if (v.is_null())
            record.push_back({name, Absentee{}});
        else
            return std::nullopt;  // a field holding an object, an array or a boolean
    }
    return StoredValue(std::move(record));
}

// --- opening ---------------------------------------------------------------------------------

SqliteStore::SqliteStore(std::filesystem::path file, DebugLog& log)
    : file_(std::move(file)), log_(log) {
    std::string why;
    Opened r = openFile(file_, why);
    if (r == Opened::Damaged) {
        setAside(why);
        r = openFile(file_, why);
    }
    if (r != Opened::Ok) {
        log_.write("Save file " + file_.string() + " cannot be opened (" + why +
                   "); this run keeps the save in memory only");
        closeDb();
        openFile(":memory:", why);
    }
}

SqliteStore::Opened SqliteStore::openFile(const std::filesystem::path& path, std::string& why) {
    closeDb();
    int rc =
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        Opened out = isDamageCode(code) ? Opened::Damaged : Opened::Unavailable;
        closeDb();
        return out;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // The check comes before anything is written, so a damaged file is set aside as it was.
    std::string check;
    if ((rc = runOnce(db_, "PRAGMA integrity_check", &check)) != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        why = "integrity check: " + check;
        closeDb();
        return Opened::Damaged;
    }
    std::string mode;
    if ((rc = runOnce(db_, "PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return fail(rc);
    if ((rc = runOnce(db_, "PRAGMA synchronous=FULL")) != SQLITE_OK) return fail(rc);
    rc = runOnce(db_,
                 "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value TEXT "
                 "NOT NULL) WITHOUT ROWID");
    if (rc == SQLITE_OK)
        rc = runOnce(db_,
                     "CREATE TABLE IF NOT EXISTS damaged_rows(key TEXT NOT NULL, value, "
                     "copied_at TEXT NOT NULL)");
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY) return fail(rc);
    st_ = std::make_unique<Statements>();
    if ((rc = st_->prepare(db_)) != SQLITE_OK) {
        // A database, but its tables are not those of a save.
        why = std::string("not a save file: ") + sqlite3_errmsg(db_);
        closeDb();
        return Opened::Damaged;
    }
    return Opened::Ok;
}

void SqliteStore::closeDb() {
    st_.reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteStore::setAside(const std::string& why) {
    closeDb();
    std::filesystem::path kept = file_;
    kept += ".damaged-" + utcStamp("%Y%m%dT%H%M%SZ");
    for (int n = 2; std::filesystem::exists(kept); ++n) {
        kept = file_;
        kept += ".damaged-" + utcStamp("%Y%m%dT%H%M%SZ") + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file_, kept, ec);
    if (ec) {
        log_.write("Save file " + file_.string() + " is damaged (" + why +
                   ") and could not be set aside (" + ec.message() + ")");
        return;  // left where it is: opening it again fails and the store falls back to memory
    }
    // The journal belongs to the damaged file; the shared-memory index is rebuilt from it.
    std::filesystem::path wal = file_, keptWal = kept;
    wal += "-wal";
    keptWal += "-wal";
    if (std::filesystem::exists(wal)) std::filesystem::rename(wal, keptWal, ec);
    std::filesystem::path shm = file_;
    shm += "-shm";
    std::filesystem::remove(shm, ec);
    log_.write("Save file " + file_.string() + " is damaged (" + why + "); kept as " +
               kept.string() + ", starting a fresh save");
}

SqliteStore::~SqliteStore() {
    if (!pending_.empty()) flush();
    closeDb();
}

// --- reading and writing ---------------------------------------------------------------------

std::optional<StoredValue> SqliteStore::readRow(const std::string& key) {
    Statement& s = st_->select;
    s.bind(1, key);
    int rc = s.step();
    if (rc != SQLITE_ROW) {
        s.reset();
        return std::nullopt;
    }
    std::optional<StoredValue> out;
    if (sqlite3_column_type(s.get(), 0) == SQLITE_TEXT) out = decode(columnText(s.get(), 0));
    s.reset();
    if (!out && reportedRows_.insert(key).second)
        log_.write("Save key " + key + " holds a value that does not decode; it reads as missing");
    return out;
}

std::optional<StoredValue> SqliteStore::read(const std::string& key) {
    auto it = pending_.find(key);
    if (it != pending_.end()) return it->second;
    return readRow(key);
}

bool SqliteStore::ensureTransaction() {
    if (!sqlite3_get_autocommit(db_)) return true;
    return st_->begin.run();
}

void SqliteStore::keepDamagedRow(const std::string& key) {
    Statement& s = st_->select;
    s.bind(1, key);
    bool damaged = false;
    if (s.step() == SQLITE_ROW)
        damaged = sqlite3_column_type(s.get(), 0) != SQLITE_TEXT || !decode(columnText(s.get(), 0));
    s.reset();
    if (!damaged) return;
    Statement& k = st_->keepDamaged;
    k.bind(1, key);
    k.bind(2, utcStamp("%Y-%m-%dT%H:%M:%SZ"));
    if (k.run())
        log_.write("Save key " + key + ": the value that did not decode is kept in damaged_rows");
}

bool SqliteStore::applyWrite(const std::string& key, const std::optional<StoredValue>& value) {
    if (!ensureTransaction()) return false;
    keepDamagedRow(key);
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

void SqliteStore::write(const std::string& key, const StoredValue& value) {
    pending_[key] = value;
    if (!replayNeeded_ && !applyWrite(key, value)) replayNeeded_ = true;
}

void SqliteStore::remove(const std::string& key) {
    pending_[key] = std::nullopt;
    if (!replayNeeded_ && !applyWrite(key, std::nullopt)) replayNeeded_ = true;
}

bool SqliteStore::commit(std::string& why) {
    if (sqlite3_get_autocommit(db_)) return true;
    if (st_->commit.run()) return true;
    why = sqlite3_errmsg(db_);
    return false;
}

bool SqliteStore::flush() {
    if (pending_.empty() && sqlite3_get_autocommit(db_)) return true;
    std::string why;
    bool ok = true;
    if (replayNeeded_) {
        if (!sqlite3_get_autocommit(db_)) st_->rollback.run();
        for (const auto& [key, value] : pending_) {
            if (!applyWrite(key, value)) {
                why = sqlite3_errmsg(db_);
                ok = false;
                break;
            }
        }
    }
    if (ok) ok = commit(why);
    if (ok) {
        pending_.clear();
        replayNeeded_ = false;
        return true;
    }
    if (!sqlite3_get_autocommit(db_)) st_->rollback.run();
    replayNeeded_ = true;
    log_.write("Save store flush failed (" + why + ") for " + file_.string() +
               "; the changes are kept and the next flush tries again");
    return false;
}

std::vector<std::string> SqliteStore::keys() {
    std::set<std::string> out;
    Statement& s = st_->all;
    while (s.step() == SQLITE_ROW) {
        std::string key = columnText(s.get(), 0);
        if (pending_.count(key)) continue;
        if (sqlite3_column_type(s.get(), 1) == SQLITE_TEXT && decode(columnText(s.get(), 1)))
            out.insert(std::move(key));
    }
    s.reset();
    for (const auto& [key, value] : pending_)
        if (value) out.insert(key);
    return {out.begin(), out.end()};
}

// --- opener ----------------------------------------------------------------------------------

SqliteStoreOpener::SqliteStoreOpener(Mode mode, std::filesystem::path where, DebugLog& log,
                                     bool ownsFolder)
    : mode_(mode), where_(std::move(where)), log_(log), ownsFolder_(ownsFolder) {}

std::unique_ptr<SqliteStoreOpener> SqliteStoreOpener::atFile(std::filesystem::path file,
                                                             DebugLog& log) {
    return std::unique_ptr<SqliteStoreOpener>(
        new SqliteStoreOpener(Mode::File, std::move(file), log, false));
}

std::unique_ptr<SqliteStoreOpener> SqliteStoreOpener::inFolder(std::filesystem::path folder,
                                                               DebugLog& log) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);  // a failure shows when the file is opened
    return std::unique_ptr<SqliteStoreOpener>(
        new SqliteStoreOpener(Mode::Folder, std::move(folder), log, false));
}

std::unique_ptr<SqliteStoreOpener> SqliteStoreOpener::temporary(DebugLog& log) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "tenring-store-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        // No temporary folder: the store falls back to memory when it cannot open its file.
        return std::unique_ptr<SqliteStoreOpener>(
            new SqliteStoreOpener(Mode::Folder, base / "tenring-store-unavailable", log, false));
    }
    return std::unique_ptr<SqliteStoreOpener>(
        new SqliteStoreOpener(Mode::Folder, pattern, log, true));
}

SqliteStoreOpener::~SqliteStoreOpener() {
    stores_.clear();
    if (ownsFolder_) {
        std::error_code ec;
        std::filesystem::remove_all(where_, ec);
    }
}

std::filesystem::path SqliteStoreOpener::fileFor(const std::string& name) const {
    return mode_ == Mode::File ? where_ : where_ / (name + ".sqlite");
}

KeyValueStore& SqliteStoreOpener::open(const std::string& name) {
    std::filesystem::path file = fileFor(name);
    auto& slot = stores_[file];
    if (!slot) slot = std::make_unique<SqliteStore>(file, log_);
    return *slot;
}

}  // namespace tenring
