#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "../../support/ScratchFolder.h"

namespace tenring {

using test::fileBytes;
using test::ScratchFolder;
using test::writeBytes;

// Runs SQL on a connection; gives the first column of the first row ("" when none).
inline std::string query(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        return std::string("error: ") + sqlite3_errmsg(db);
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW && sqlite3_column_text(s, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        out = std::string("error: ") + sqlite3_errmsg(db);
    while (rc == SQLITE_ROW) rc = sqlite3_step(s);
    sqlite3_finalize(s);
    return out;
}

// A plain connection to a file, for looking at or planting rows behind the store's back.
class RawDb {
  public:
    explicit RawDb(const std::filesystem::path& p) {
        sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    sqlite3* get() const { return db_; }
    std::string operator()(const std::string& sql) const { return query(db_, sql); }

  private:
    sqlite3* db_ = nullptr;
};

// Counts the commits of a connection while it lives (it must go before the connection does).
class CommitCount {
  public:
    explicit CommitCount(sqlite3* db) : db_(db) {
        sqlite3_commit_hook(
            db,
            [](void* n) {
                ++*static_cast<int*>(n);
                return 0;
            },
            &n_);
    }
    ~CommitCount() { sqlite3_commit_hook(db_, nullptr, nullptr); }
    CommitCount(const CommitCount&) = delete;
    CommitCount& operator=(const CommitCount&) = delete;
    operator int() const { return n_; }
    void reset() { n_ = 0; }

  private:
    sqlite3* db_;
    int n_ = 0;
};

}  // namespace tenring
