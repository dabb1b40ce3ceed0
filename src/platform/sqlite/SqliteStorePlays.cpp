// The history of plays in the save file: the tables, their writing inside the store's open
// transaction, and their reading with every row checked.
//
//   plays(id INTEGER PRIMARY KEY, level, ended_at, finished 0/1, score, time_ms, weapon_class,
//         shots: how many rows of play_shots belong to it)
//   play_shots(play, n from 0, x, y, value), keyed by (play, n)
//   best_plays(level PRIMARY KEY, play, body): what replays each level's best play (BestPlay),
//         written with its play; a newer best replaces it

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/BestPlay.h"
#include "engine/UtcTime.h"
#include "platform/sqlite/SqliteStore.h"

namespace tenring {
namespace {

// One statement for one use: the history is written once per play.
class Query {
  public:
    Query(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &s_, nullptr)) {}
    ~Query() { sqlite3_finalize(s_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    bool ok() const { return rc_ == SQLITE_OK; }
    Query& bind(int i, int64_t v) {
        sqlite3_bind_int64(s_, i, v);
        return *this;
    }
    Query& bind(int i, double v) {
        sqlite3_bind_double(s_, i, v);
        return *this;
    }
    Query& bind(int i, const std::string& v) {
        sqlite3_bind_text(s_, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    bool row() { return ok() && sqlite3_step(s_) == SQLITE_ROW; }
    // Runs it through once more with new bindings; true when it ran to its end.
    bool run() {
        if (!ok()) return false;
        const int rc = sqlite3_step(s_);
        sqlite3_reset(s_);
        return rc == SQLITE_DONE;
    }
    void reset() { sqlite3_reset(s_); }
    int type(int col) const { return sqlite3_column_type(s_, col); }
    int64_t integer(int col) const { return sqlite3_column_int64(s_, col); }
    double real(int col) const { return sqlite3_column_double(s_, col); }
    std::string text(int col) const {
        const unsigned char* t = sqlite3_column_text(s_, col);
        return t ? std::string(reinterpret_cast<const char*>(t),
                               size_t(sqlite3_column_bytes(s_, col)))
                 : std::string();
    }
    bool isNumber(int col) const {
        return type(col) == SQLITE_INTEGER || type(col) == SQLITE_FLOAT;
    }

  private:
    sqlite3_stmt* s_ = nullptr;
    int rc_;
};

struct HistoryTable {
    const char* name;
    const char* columns[8];
    const char* create;
};

const HistoryTable kTables[] = {
    {"plays",
     {"id", "level", "ended_at", "finished", "score", "time_ms", "weapon_class", "shots"},
     "CREATE TABLE IF NOT EXISTS plays(id INTEGER PRIMARY KEY, level TEXT NOT NULL, ended_at "
     "TEXT NOT NULL, finished INTEGER NOT NULL, score INTEGER NOT NULL, time_ms INTEGER NOT "
     "NULL, weapon_class INTEGER NOT NULL, shots INTEGER NOT NULL)"},
    {"play_shots",
     {"play", "n", "x", "y", "value"},
     "CREATE TABLE IF NOT EXISTS play_shots(play INTEGER NOT NULL, n INTEGER NOT NULL, x REAL "
     "NOT NULL, y REAL NOT NULL, value INTEGER NOT NULL, PRIMARY KEY(play, n)) WITHOUT ROWID"},
    {"best_plays",
     {"level", "play", "body"},
     "CREATE TABLE IF NOT EXISTS best_plays(level TEXT PRIMARY KEY, play INTEGER NOT NULL, body "
     "TEXT NOT NULL)"},
};

// What is wrong with a play's row, or empty.
std::string playFault(const Query& q) {
    if (q.type(0) != SQLITE_INTEGER) return "its id is no whole number";
    if (q.type(1) != SQLITE_TEXT || q.text(1).empty()) return "it names no level";
    if (q.type(2) != SQLITE_TEXT) return "it has no time of day";
    if (q.type(3) != SQLITE_INTEGER || q.integer(3) < 0 || q.integer(3) > 1)
        return "its finished flag is neither 0 nor 1";
    if (q.type(4) != SQLITE_INTEGER || q.integer(4) < 0 || q.integer(4) > 1000000)
        return "its score is no whole number from 0";
    if (q.type(5) != SQLITE_INTEGER || q.integer(5) < 0 || q.integer(5) > INT32_MAX)
        return "its time is no whole number of milliseconds";
    if (q.type(6) != SQLITE_INTEGER || q.integer(6) < 0 || q.integer(6) > 3)
        return "its weapon class is not 0 to 3";
    if (q.type(7) != SQLITE_INTEGER || q.integer(7) < 0 || q.integer(7) > 100000)
        return "its shot count is no whole number from 0";
    return {};
}

}  // namespace

int SqliteStore::prepareHistoryTables() {
    std::string damaged, have[std::size(kTables)];
    for (size_t i = 0; i < std::size(kTables); ++i) {
        const HistoryTable& t = kTables[i];
        {
            Query q(db_, (std::string("SELECT ',' || group_concat(name, ',') || ',' FROM "
                                      "pragma_table_info('") +
                          t.name + "')")
                             .c_str());
            if (q.row()) have[i] = q.text(0);
        }
        bool whole = true;
        for (const char* c : t.columns)
            if (c && have[i].find(std::string(",") + c + ",") == std::string::npos) whole = false;
        if (!have[i].empty() && !whole)
            damaged += std::string(damaged.empty() ? "" : "; ") + "the history table " + t.name +
                       " lacks its columns (it has " + have[i].substr(1, have[i].size() - 2) + ")";
    }
    if (!damaged.empty()) {
        // A table without the columns of a history cannot be written. Both tables are kept as
        // they are, under names of their own, so the kept history stays whole, and the history
        // begins anew beside them.
        const std::string stamp = utcNow("%Y%m%dT%H%M%SZ");
        std::string kept;
        for (size_t i = 0; i < std::size(kTables); ++i) {
            if (have[i].empty()) continue;
            const std::string aside = std::string(kTables[i].name) + ".damaged-" + stamp;
            const std::string sql =
                std::string("ALTER TABLE ") + kTables[i].name + " RENAME TO \"" + aside + "\"";
            const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return rc;
            kept += std::string(kept.empty() ? "" : " and ") + "\"" + aside + "\"";
        }
        log_.warn("Save file " + file_.string() + ": " + damaged + "; kept as table " + kept +
                  ", the history begins anew");
        tell("The history of plays in the save file " + file_.string() +
             " could not be read. It is kept in that file as " + kept +
             "; the history begins anew, and the rest of the save is as it was.");
    }
    for (const HistoryTable& t : kTables) {
        const int rc = sqlite3_exec(db_, t.create, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

bool SqliteStore::keepsHistory() const {
    // A copy that found the save held by another keeps no history until it holds the save.
    return access_ == Access::Memory || holder_ || runLock_ >= 0;
}

bool SqliteStore::insertPlay(const PlayRecord& p) {
    if (!db_ || sqlite3_exec(db_, "SAVEPOINT play", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (writePlay(p))
        return sqlite3_exec(db_, "RELEASE play", nullptr, nullptr, nullptr) == SQLITE_OK;
    log_.warn("Save file " + file_.string() + ": play " + std::to_string(p.id) + " of " + p.level +
              " could not be written (" + sqlite3_errmsg(db_) + "); it is not kept");
    sqlite3_exec(db_, "ROLLBACK TO play", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE play", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::writePlay(const PlayRecord& p) {
    Query play(db_,
               "INSERT INTO plays(id, level, ended_at, finished, score, time_ms, weapon_class, "
               "shots) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    play.bind(1, p.id).bind(2, p.level).bind(3, p.endedAt).bind(4, int64_t(p.finished ? 1 : 0));
    play.bind(5, int64_t(p.score)).bind(6, int64_t(p.timeMs)).bind(7, int64_t(p.weaponClass));
    play.bind(8, int64_t(p.shots.size()));
    if (!play.run()) return false;
    Query shot(db_, "INSERT INTO play_shots(play, n, x, y, value) VALUES(?1, ?2, ?3, ?4, ?5)");
    for (size_t n = 0; n < p.shots.size(); ++n) {
        const PlayShot& s = p.shots[n];
        shot.bind(1, p.id).bind(2, int64_t(n)).bind(3, s.at.x).bind(4, s.at.y);
        shot.bind(5, int64_t(s.value));
        if (!shot.run()) return false;
    }
    if (!p.bestPlay.empty()) {
        Query best(db_, "INSERT OR REPLACE INTO best_plays(level, play, body) VALUES(?1, ?2, ?3)");
        best.bind(1, p.level).bind(2, p.id).bind(3, p.bestPlay);
        if (!best.run()) return false;
    }
    // Only the newest plays of the level stay (a best play is kept with its own copy of what
    // it needs, whether or not its history row is).
    Query prune(db_,
                "DELETE FROM plays WHERE level = ?1 AND id NOT IN (SELECT id FROM plays WHERE "
                "level = ?1 ORDER BY id DESC LIMIT ?2)");
    prune.bind(1, p.level).bind(2, int64_t(kKeptPerLevel));
    if (!prune.run()) return false;
    Query orphans(db_, "DELETE FROM play_shots WHERE play NOT IN (SELECT id FROM plays)");
    return orphans.run();
}

int64_t SqliteStore::highestPlayId() {
    // An id is never given twice in a save's life (other tables keep plays by it): the ids of
    // shots whose play is gone, and of a history set aside, stay taken.
    int64_t out = 0;
    if (!db_) return out;
    std::vector<std::pair<std::string, const char*>> tables = {{"plays", "id"},
                                                               {"play_shots", "play"}};
    {
        Query q(db_,
                "SELECT name FROM sqlite_schema WHERE type = 'table' AND (name LIKE "
                "'plays.damaged-%' OR name LIKE 'play_shots.damaged-%')");
        while (q.row()) {
            const std::string name = q.text(0);
            tables.emplace_back(name, name.rfind("plays.", 0) == 0 ? "id" : "play");
        }
    }
    for (const auto& [table, column] : tables) {
        Query q(db_,
                (std::string("SELECT max(\"") + column + "\") FROM \"" + table + "\"").c_str());
        if (q.row() && q.type(0) == SQLITE_INTEGER) out = std::max(out, q.integer(0));
    }
    return out;
}

std::optional<int64_t> SqliteStore::add(const PlayRecord& play) {
    if (!keepsHistory()) {
        if (!std::exchange(toldNoHistory_, true))
            log_.write("Save file " + file_.string() +
                       " is held by another copy of the game; this copy keeps no history of plays");
        return std::nullopt;
    }
    if (lastPlayId_ < 0) lastPlayId_ = highestPlayId();
    PlayRecord kept = play;
    kept.id = ++lastPlayId_;
    if (replayNeeded_ || access_ == Access::Waiting || !db_ || sqlite3_get_autocommit(db_))
        replayNeeded_ = true;  // written with the waiting changes
    else if (!insertPlay(kept))
        return std::nullopt;
    pendingPlays_.push_back(kept);
    flush();
    return kept.id;
}

std::vector<PlayRecord> SqliteStore::readPlays(const char* where, const std::string& arg) {
    std::vector<PlayRecord> out;
    if (!db_) return out;
    Query q(db_, (std::string("SELECT id, level, ended_at, finished, score, time_ms, "
                              "weapon_class, shots FROM plays WHERE ") +
                  where + " ORDER BY id")
                     .c_str());
    q.bind(1, arg);
    Query shots(db_, "SELECT n, x, y, value FROM play_shots WHERE play = ?1 ORDER BY n");
    while (q.row()) {
        std::string fault = playFault(q);
        PlayRecord p;
        if (fault.empty()) {
            p.id = q.integer(0);
            p.level = q.text(1);
            p.endedAt = q.text(2);
            p.finished = q.integer(3) == 1;
            p.score = int(q.integer(4));
            p.timeMs = int(q.integer(5));
            p.weaponClass = int(q.integer(6));
            const int64_t count = q.integer(7);
            shots.bind(1, p.id);
            while (fault.empty() && shots.row()) {
                const int64_t n = shots.integer(0);
                if (shots.type(0) != SQLITE_INTEGER || n != int64_t(p.shots.size()))
                    fault = "its shot " + std::to_string(p.shots.size() + 1) + " is missing";
                else if (!shots.isNumber(1) || !shots.isNumber(2))
                    fault = "its shot " + std::to_string(n + 1) + " has no point";
                else if (shots.type(3) != SQLITE_INTEGER || shots.integer(3) < PlayShot::kMissed ||
                         shots.integer(3) > 10)
                    fault = "its shot " + std::to_string(n + 1) + " has no value from -1 to 10";
                else
                    p.shots.push_back({{shots.real(1), shots.real(2)}, int(shots.integer(3))});
            }
            shots.reset();
            if (fault.empty() && int64_t(p.shots.size()) != count)
                fault = "it has " + std::to_string(p.shots.size()) + " of its " +
                        std::to_string(count) + " shots";
        }
        if (fault.empty()) {
            out.push_back(std::move(p));
            continue;
        }
        const int64_t id = q.type(0) == SQLITE_INTEGER ? q.integer(0) : -1;
        if (!reportedPlays_.insert(id).second) continue;
        log_.warn("Save file " + file_.string() + ": play " + std::to_string(id) +
                  " of the history (" + q.text(1) + ") cannot be read: " + fault +
                  "; it is left out");
        if (!std::exchange(toldPlays_, true))
            tell("A play in the history of the save file " + file_.string() +
                 " could not be read and is left out of the history; the rest of the save is as "
                 "it was.");
    }
    return out;
}

std::vector<PlayRecord> SqliteStore::plays(const std::string& level) {
    return readPlays("level = ?1", level);
}

std::optional<PlayRecord> SqliteStore::play(int64_t id) {
    std::vector<PlayRecord> found = readPlays("id = CAST(?1 AS INTEGER)", std::to_string(id));
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::optional<std::pair<int64_t, std::string>> SqliteStore::bestPlay(const std::string& level) {
    if (!db_) return std::nullopt;
    Query q(db_, "SELECT play, body FROM best_plays WHERE level = ?1");
    q.bind(1, level);
    if (!q.row()) return std::nullopt;
    std::string fault;
    if (q.type(0) != SQLITE_INTEGER)
        fault = "its play id is no whole number";
    else if (q.type(1) != SQLITE_TEXT)
        fault = "it holds no text";
    else
        BestPlay::decode(q.text(1), fault);
    if (fault.empty()) return std::pair{q.integer(0), q.text(1)};
    if (reportedBest_.insert(level).second)
        log_.warn("Save file " + file_.string() + ": the best play of " + level +
                  " cannot be read: " + fault + "; it is left out");
    return std::nullopt;
}

std::vector<std::string> SqliteStore::bestPlayLevels() {
    std::vector<std::string> out;
    if (!db_) return out;
    Query q(db_, "SELECT level FROM best_plays ORDER BY level");
    while (q.row())
        if (q.type(0) == SQLITE_TEXT) out.push_back(q.text(0));
    return out;
}

int SqliteStore::count(const std::string& level) {
    if (!db_) return 0;
    Query q(db_, "SELECT count(*) FROM plays WHERE level = ?1");
    q.bind(1, level);
    return q.row() ? int(q.integer(0)) : 0;
}

}  // namespace tenring
