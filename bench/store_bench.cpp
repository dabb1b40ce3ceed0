// Save latency: one record saved and flushed through the game's store, beside a bare single-row
// SQLite commit in the same journal mode (WAL, synchronous=FULL) on the same disk, in the same
// run. The counters give the median and the 99th percentile of single operations; the ratio of
// the two benchmarks is what the store layer costs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/support/ScratchFolder.h"
#include "platform/DebugLog.h"
#include "platform/sqlite/SqliteStore.h"
#include "profile/LoadOrCreate.h"
#include "profile/SaveRecord.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path saveFile(const tenring::test::ScratchFolder& folder) {
    return folder / "game.sqlite";
}

// Times one operation per iteration and reports the median and p99 in microseconds.
template <class Op>
void timeEach(benchmark::State& state, Op op) {
    std::vector<double> us;
    for (auto _ : state) {
        auto start = Clock::now();
        op();
        us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(us.begin(), us.end());
    if (us.empty()) return;
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// Loads (or makes) the save and times one coin save per iteration.
void timeCoinSaves(benchmark::State& state, tenring::SqliteStore& store, tenring::DebugLog& log) {
    tenring::SavedRecords saved;
    tenring::loadOrCreate(store, saved, log);
    double coins = 100;
    timeEach(state, [&] { tenring::saveRecord(store, saved, "levelC1", {{"coin1", ++coins}}); });
}

void BM_SaveRecordAndFlush(benchmark::State& state) {
    tenring::test::ScratchFolder folder("tenring-bench");
    tenring::DebugLog log;
    tenring::SqliteStore store(saveFile(folder), log);
    timeCoinSaves(state, store, log);
}
BENCHMARK(BM_SaveRecordAndFlush)->UseRealTime();

void BM_BareSqliteCommit(benchmark::State& state) {
    tenring::test::ScratchFolder folder("tenring-bench");
    sqlite3* db = nullptr;
    sqlite3_open(saveFile(folder).c_str(), &db);
    auto run = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
    };
    run("PRAGMA journal_mode=WAL");
    run("PRAGMA synchronous=FULL");
    run("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID");
    sqlite3_stmt *begin, *upsert, *commit;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(key, value) VALUES('levelC1', ?1)", -1,
                       &upsert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    long coins = 100;
    timeEach(state, [&] {
        std::string value = "{\"coin1\":" + std::to_string(++coins) + "}";
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(upsert, 1, value.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_step(commit);
        sqlite3_reset(commit);
    });
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteCommit)->UseRealTime();

// A save while another program holds the file's lock: the store gives up at once and the
// changes wait, so a frame is never held up (compare with BM_SaveRecordAndFlush).
void BM_SaveWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
    tenring::test::ScratchFolder folder("tenring-bench");
    tenring::DebugLog log;
    {
        tenring::SavedRecords saved;
        tenring::SqliteStore first(saveFile(folder), log);
        tenring::loadOrCreate(first, saved, log);
    }
    sqlite3* other = nullptr;
    sqlite3_open(saveFile(folder).c_str(), &other);
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    tenring::SqliteStore store(saveFile(folder), log);
    timeCoinSaves(state, store, log);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(BM_SaveWhileAnotherProgramHoldsTheLock)->UseRealTime();

// Loading and saving a record of n fields: time grows in proportion to n.
void BM_RecordWithManyFields(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    tenring::Record big;
    for (int i = 0; i < n; ++i) {
        std::string name = "f";
        name += std::to_string(i);
        big.push_back({std::move(name), double(i)});
    }
    const std::string text = tenring::SqliteStore::encode(big);
    const tenring::RecordSpec& spec = *tenring::findRecordSpec("levelU1");
    for (auto _ : state) {
        auto decoded = tenring::SqliteStore::decode(text);
        tenring::Record saved =
            tenring::rewrittenRecord(spec, std::get<tenring::Record>(*decoded), {{"score1", 5.0}});
        benchmark::DoNotOptimize(tenring::SqliteStore::encode(saved));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_RecordWithManyFields)->RangeMultiplier(2)->Range(2500, 40000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
