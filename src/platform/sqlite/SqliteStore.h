#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tenring {

// The save store in one SQLite file: one row per key in the table `entries`. A record is kept as a
// JSON object with its fields in order (strings for texts, numbers for numbers, null for absent
// fields); a plain text as a JSON string. WAL journal with synchronous=FULL: a flushed write
// survives a killed process or a power cut, an unflushed one may be lost but never half applied.
//
// - write/remove go into an open transaction; flush commits it. A failed flush writes a debug log
//   line and returns false; everything written stays readable and the next flush writes it again.
// - A file that is no database or fails integrity_check is renamed to
//   `<file>.damaged-<UTC time>` (never deleted), a log line says so, and a fresh store starts.
// - A row that does not decode reads as absent; before it is replaced or removed, its raw value is
//   copied into the table `damaged_rows` with the time.
// - When the file cannot be opened at all (no such folder, no permission) the store keeps its data
//   in memory for the run and says so in the log.
class SqliteStore : public KeyValueStore {
  public:
    // ":memory:" gives a store that lives in memory.
    SqliteStore(std::filesystem::path file, DebugLog& log);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<StoredValue> read(const std::string& key) override;
    void write(const std::string& key, const StoredValue& value) override;
    void remove(const std::string& key) override;
    bool flush() override;
    std::vector<std::string> keys() override;  // the keys that read as a value, sorted

    const std::filesystem::path& file() const { return file_; }
    // The open connection, for tools and tests that look at the file's tables.
    sqlite3* connection() const { return db_; }

    // The encoding of a value in a row, and back (nullopt: the text does not decode).
    static std::string encode(const StoredValue& value);
    static std::optional<StoredValue> decode(const std::string& text);

  private:
    struct Statements;
    enum class Opened { Ok, Damaged, Unavailable };

    Opened openFile(const std::filesystem::path& path, std::string& why);
    void closeDb();
    void setAside(const std::string& why);
    bool ensureTransaction();
    bool applyWrite(const std::string& key, const std::optional<StoredValue>& value);
    void keepDamagedRow(const std::string& key);
    bool commit(std::string& why);
    std::optional<StoredValue> readRow(const std::string& key);

    std::filesystem::path file_;
    DebugLog& log_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;
    // Everything written since the last successful flush (nullopt: removed). Reads look here
    // first, and a flush after a failure writes it all again.
    std::map<std::string, std::optional<StoredValue>> pending_;
    bool replayNeeded_ = false;  // a statement failed since the last commit
    std::set<std::string> reportedRows_;
};

// Opens the store for a name, in one of three places. The same name gives the same store.
class SqliteStoreOpener : public StoreOpener {
  public:
    // Every name opens this one file (the command line's --store FILE).
    static std::unique_ptr<SqliteStoreOpener> atFile(std::filesystem::path file, DebugLog& log);
    // Name "game" opens <folder>/game.sqlite; the folder is made when missing (the per-user data
    // folder of the platform).
    static std::unique_ptr<SqliteStoreOpener> inFolder(std::filesystem::path folder, DebugLog& log);
    // A fresh store in a temporary folder that is deleted with the opener (headless runs).
    static std::unique_ptr<SqliteStoreOpener> temporary(DebugLog& log);

    ~SqliteStoreOpener() override;
    KeyValueStore& open(const std::string& name) override;
    // Where the store of a name lives.
    std::filesystem::path fileFor(const std::string& name) const;

  private:
    enum class Mode { File, Folder };
    SqliteStoreOpener(Mode mode, std::filesystem::path where, DebugLog& log, bool ownsFolder);

    Mode mode_;
    std::filesystem::path where_;
    DebugLog& log_;
    bool ownsFolder_;
    std::map<std::filesystem::path, std::unique_ptr<SqliteStore>> stores_;
};

}  // namespace tenring
