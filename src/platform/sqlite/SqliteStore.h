#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/DebugLog.h"
#include "engine/KeyValueStore.h"
#include "engine/PlayHistory.h"
#include "engine/SaveNotice.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tenring {

// The save store in one SQLite file: one row per key in the table `entries`. A record is kept as a
// JSON object with its fields in order (strings for texts, numbers for numbers, null for absent
// fields); a plain text as a JSON string. WAL journal (in a browser, a rollback journal) with
// synchronous=FULL: a flushed write
// survives a killed process or a power cut, an unflushed one may be lost but never half applied.
//
// - The first copy of the game to open a save holds it for the whole run: a lock on the file
//   `<file>.lock` (flock, let go by the system when the process ends, killed or not), and the
//   file's write lock (an open transaction, committed by every flush). A second copy reads the
//   save but cannot write; it never looks at or repairs the file, and it takes the save over only
//   once the first has ended.
// - write/remove go into the open transaction; flush commits it. Everything written since the last
//   successful flush is also kept aside in memory: reads see it, and when a flush fails (a full
//   disk, a file or folder that cannot be written, the lock held by another program) it stays
//   waiting and the next flush or retry() writes it all. No call waits more than a few
//   milliseconds for a lock.
// - Changes that waited for another copy are written only where the file still holds what this
//   copy read: a key the other copy saved meanwhile keeps the other copy's value, this run's
//   changes of it are not kept, and the player is told once.
// - Inside a step (beginStep/endStep) flushes are taken together: the step's end commits once.
// - The file is looked at before anything is written to it. A file that is no database, fails
//   integrity_check or whose `entries` lacks a save's columns is renamed to `<file>.damaged-<UTC
//   time>` (never deleted), a log line says so, and a fresh store starts; tables, columns and
//   indexes beyond a save's are kept and left alone. `entries` without its primary key, with a
//   key twice or an empty key or value is damaged too: the file is kept aside the same way and
//   every row that decodes is carried into the new save. So is a write-ahead log found without its
//   database (`<file>-wal.damaged-<UTC time>`). A log whose own checksums show that damage hides a
//   commit is copied aside byte for byte as `<file>-wal.damaged-<UTC time>`; the save opens with
//   what the log holds before the damage. A rollback journal left by an interrupted write is
//   rolled back, once, as SQLite does.
// - Every value read or written is kept in memory as well: a key is read from the file once, and
//   later reads never touch SQLite (readKept() does, for the script runner). The copy that holds
//   the save looks at every row once as it opens, so that its writes never read the file first.
// - A row that does not decode reads as absent; before it is replaced or removed, its raw value is
//   copied into the table `damaged_rows` with the time (keepAside() does so for any row).
// - A file that can be read but not written is read and played on; its changes wait as above.
//   Where reading it needs files the folder cannot take (a log without its shared-memory index on
//   a read-only folder or a full disk), a private copy of the file and its log is read instead.
// - When the file cannot be read at all (no such folder, locked against readers), the store keeps
//   a fresh save in memory for the run and never writes to the file.
// - The history of plays lives in the tables `plays` and `play_shots` of the same file, written
//   in the open transaction like the records, so a play reaches the save whole or not at all and
//   waits with them when a flush fails. Only the copy that holds the save keeps history. A history
//   table without its columns is renamed aside (`plays.damaged-<UTC time>`) and begun anew; a play
//   whose rows do not read is left out and reported; neither touches anything else of the save.
//   A play that set a best carries what replays it into `best_plays` (one row a level) in the
//   same write; a row of it that does not read is left out and logged.
// Whenever saving stops, and when a damaged file or row is set aside, the notice tells the player
// once (SaveNotice).
class SqliteStore : public KeyValueStore, public PlayHistory {
  public:
    // ":memory:" gives a store that lives in memory. heldElsewhere: another copy holds the save by
    // a lock this one cannot see on the file (another tab of a browser, which takes every flock):
    // this copy is the second copy from the start.
    SqliteStore(std::filesystem::path file, DebugLog& log, SaveNotice notice = {},
                bool heldElsewhere = false);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<StoredValue> read(const std::string& key) override;
    std::optional<StoredValue> readKept(const std::string& key) override;
    void write(const std::string& key, const StoredValue& value) override;
    void remove(const std::string& key) override;
    bool flush() override;
    std::vector<std::string> keys() override;  // the keys that read as a value, sorted
    void keepAside(const std::string& key) override;
    PlayHistory* history() override { return this; }

    std::optional<int64_t> add(const PlayRecord& play) override;
    std::vector<PlayRecord> plays(const std::string& level) override;
    std::optional<PlayRecord> play(int64_t id) override;
    std::optional<std::pair<int64_t, std::string>> bestPlay(const std::string& level) override;
    std::vector<std::string> bestPlayLevels() override;
    int count(const std::string& level) override;

    // Tries again to write the changes that wait (called on later frames); true when none wait.
    bool retry();
    // From beginStep() to the matching endStep() a flush only asks for a commit (and gives true:
    // nothing is lost either way); each endStep() makes the one commit asked for.
    void beginStep();
    void endStep();
    // False while changes cannot be written to the file, and for a store kept in memory.
    bool saving() const { return access_ == Access::Owner && !replayNeeded_; }
    bool inMemoryOnly() const { return access_ == Access::Memory; }
    // Commits made on the file so far, including those that make its tables (a browser copies
    // the file into its own storage after each).
    std::uint64_t commits() const { return commits_; }

    const std::filesystem::path& file() const { return file_; }
    // The open connection, for tools and tests that look at the file's tables.
    sqlite3* connection() const { return db_; }

    // The encoding of a value in a row, and back (nullopt: the text does not decode).
    static std::string encode(const StoredValue& value);
    static std::optional<StoredValue> decode(const std::string& text);

  private:
    struct Statements;
    // Owner: holds the write lock. Waiting: reads the file, its changes wait. Memory: a fresh
    // save in memory, the file untouched.
    enum class Access { Owner, Waiting, Memory };
    enum class Looked { Ours, Damaged, DamagedRows, Unreadable, Missing };
    enum class RunLock { Held, Busy, Unavailable };

    RunLock takeRunLock();
    Looked lookAt(std::string& why);
    Looked lookAtSchema(sqlite3* db, std::string& why);
    void readRowsToCarry(sqlite3* db);
    bool recoverJournal();
    void checkLog();
    void carryRows();
    // While this copy holds the save: notes each row as it stands (base_) and which decode
    // (soundRows_), each row read and decoded once, so that writes need not look at the file.
    void noteRowsAtOpen();
    bool makePrivateCopy();
    std::filesystem::path privateFile() const;
    bool connectForReading();
    void removePrivateCopy();
    bool commitNow();
    bool keptByFile(const std::string& key, const std::optional<StoredValue>& value);
    void tellNotKept();
    std::optional<std::string> rawRow(const std::string& key);
    bool connect(const std::filesystem::path& at, bool writable, std::string& why);
    bool takeLock(std::string& why);
    void closeDb();
    bool setAside(const std::filesystem::path& what, const std::string& why,
                  const std::string& after = "a new save was started");
    void setAsideLoneLog();
    void startInMemory(const std::string& why);
    bool applyWrite(const std::string& key, const std::optional<StoredValue>& value);
    bool writeWaiting(std::string& why);
    void keepDamagedRow(const std::string& key, bool always);
    void stopSaving(const std::string& why);
    void tell(const std::string& message);
    std::optional<StoredValue> readRow(const std::string& key);
    bool readable();  // the statements that read rows are there (prepared when first possible)
    // The history's tables, made (or a damaged one set aside and made anew) inside the first
    // writing transaction; an SQLite result code.
    int prepareHistoryTables();
    // Writes a play into the open transaction, whole or not at all (a savepoint); a play that
    // fails is logged and is not kept.
    bool insertPlay(const PlayRecord& play);
    bool writePlay(const PlayRecord& play);
    int64_t highestPlayId();
    bool keepsHistory() const;
    std::vector<PlayRecord> readPlays(const char* where, const std::string& arg);

    std::filesystem::path file_;
    DebugLog& log_;
    SaveNotice notice_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> st_;  // null until the file has a save's tables
    Access access_ = Access::Memory;
    bool readOnlyConnection_ = false;
    // Everything written since the last successful flush (nullopt: removed). Reads look here
    // first, and a flush after a failure writes it all again.
    std::map<std::string, std::optional<StoredValue>> pending_;
    // The value of every key read or written so far, as read() gives it (nullopt: absent).
    std::map<std::string, std::optional<StoredValue>> held_;
    bool replayNeeded_ = false;  // the open transaction lacks some of pending_
    bool toldNotSaving_ = false;
    bool toldRows_ = false;
    std::string notSavingWhy_;
    std::set<std::string> reportedRows_;
    std::set<std::string> keepAside_;  // keys whose stored value is copied aside before a write
    int runLock_ = -1;                 // the open lock file while this copy holds the save
    bool holder_ = false;  // first on the save (or no lock file can be made): it may repair it
    bool heldElsewhere_ = false;
    std::uint64_t commits_ = 0;
    // The row of each key as this copy last read or wrote it (nullopt: no row), to tell whether
    // another copy saved the key meanwhile.
    std::map<std::string, std::optional<std::string>> base_;
    bool checkBases_ = false;  // the waiting changes waited for another writer
    // Keys whose row in the file was last seen decoding, or missing: written without a look first.
    std::set<std::string> soundRows_;
    // Every row's text and whether it decodes were noted as the save opened (see noteRowsAtOpen):
    // a key without a row in base_ has none in the file, and no write looks at the file first.
    bool rowsKnown_ = false;
    std::set<std::string> notKept_;  // keys another copy saved first: this run's changes stay out
    std::vector<std::string> notKeptNews_;                      // not yet told
    int steps_ = 0;                                             // open beginStep()s
    bool flushAsked_ = false;                                   // a flush inside the open step
    std::vector<std::pair<std::string, StoredValue>> carried_;  // rows for the new save
    std::filesystem::path privateCopy_;     // the folder of the copy being read, if any
    std::vector<PlayRecord> pendingPlays_;  // kept since the last successful flush
    int64_t lastPlayId_ = -1;               // -1: not yet read from the file
    bool historyReady_ = false;             // its tables are made in this run
    bool toldNoHistory_ = false;
    bool toldPlays_ = false;
    std::set<int64_t> reportedPlays_;
    std::set<std::string> reportedBest_;  // levels whose damaged best play was reported

    friend class SqliteStoreOpener;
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
    // What the stores tell the player (also those opened before).
    void setNotice(SaveNotice notice);
    // Another copy holds the saves by a lock outside their files (see SqliteStore): the stores
    // opened from now on only read.
    void setHeldElsewhere(bool held) { heldElsewhere_ = held; }
    // Commits on the files of every store opened so far.
    std::uint64_t commits() const;
    // Called on every frame with the real time (realMs()): once a second of it, the stores whose
    // changes wait try to write them.
    void onFrame(double nowMs);
    static double realMs();
    void beginStep() override;
    void endStep() override;

  private:
    enum class Mode { File, Folder };
    SqliteStoreOpener(Mode mode, std::filesystem::path where, DebugLog& log, bool ownsFolder);

    Mode mode_;
    std::filesystem::path where_;
    DebugLog& log_;
    bool ownsFolder_;
    SaveNotice notice_;
    double lastRetryMs_ = 0;
    int steps_ = 0;
    bool heldElsewhere_ = false;
    std::map<std::filesystem::path, std::unique_ptr<SqliteStore>> stores_;
};

}  // namespace tenring
