// Save latency: one record saved and flushed through the game's store, beside a bare single-row
// SQLite commit in the same journal mode (WAL, synchronous=FULL) on the same disk. The two take
// turns in one benchmark (A B, B A, A B, ...), so a machine that speeds up or slows down moves
// both alike; the counters give each one's median and 99th percentile in microseconds and the
// median of the pair-by-pair ratio, which is what the store layer costs.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../tests/support/ScratchFolder.h"
#include "LevelRig.h"
#include "catalogue/Content.h"
#include "engine/DebugLog.h"
#include "platform/sqlite/SqliteStore.h"
#include "profile/LoadOrCreate.h"
#include "profile/SaveRecord.h"

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path saveFile(const tenring::test::ScratchFolder& folder) {
    return folder / "game.sqlite";
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}
double p99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, v.size() * 99 / 100)];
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
    if (us.empty()) return;
    state.counters["median_us"] = median(us);
    state.counters["p99_us"] = p99(us);
}

// Loads (or makes) the save and times one coin save per iteration.
void timeCoinSaves(benchmark::State& state, tenring::SqliteStore& store, tenring::DebugLog& log) {
    tenring::SavedRecords saved{tenring::gameContent().records()};
    tenring::loadOrCreate(store, saved, log);
    double coins = 100;
    timeEach(state, [&] { tenring::saveRecord(store, saved, "levelC1", {{"coin1", ++coins}}); });
}

// One row written and committed with nothing around it: the least a save can cost.
class BareCommit {
  public:
    explicit BareCommit(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        run("PRAGMA journal_mode=WAL");
        run("PRAGMA synchronous=FULL");
        run("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT "
            "ROWID");
        sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)", -1,
                           &upsert_, nullptr);
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
    }
    ~BareCommit() {
        sqlite3_finalize(begin_);
        sqlite3_finalize(upsert_);
        sqlite3_finalize(commit_);
        sqlite3_close(db_);
    }
    BareCommit(const BareCommit&) = delete;
    BareCommit& operator=(const BareCommit&) = delete;

    void operator()() {
        std::string value = "{\"coin1\":" + std::to_string(++coins_) + "}";
        commit({{"levelC1", value}});
    }
    // The rows (key, value as stored) in one transaction.
    void commit(const std::vector<std::pair<std::string, std::string>>& rows) {
        sqlite3_step(begin_);
        sqlite3_reset(begin_);
        for (const auto& [key, value] : rows) {
            sqlite3_bind_text(upsert_, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(upsert_, 2, value.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(upsert_);
            sqlite3_reset(upsert_);
        }
        sqlite3_step(commit_);
        sqlite3_reset(commit_);
    }

  private:
    void run(const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW) {
        }
        sqlite3_finalize(s);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt *begin_ = nullptr, *upsert_ = nullptr, *commit_ = nullptr;
    long coins_ = 100;
};

// Each iteration is one save through the store and one bare commit, the order swapped every
// iteration; the iteration time is the pair's.
void BM_SaveRecordAndFlushBesideBareCommit(benchmark::State& state) {
    tenring::test::ScratchFolder ours("tenring-bench"), bare("tenring-bench");
    tenring::DebugLog log;
    tenring::SqliteStore store(saveFile(ours), log);
    tenring::SavedRecords saved{tenring::gameContent().records()};
    tenring::loadOrCreate(store, saved, log);
    BareCommit commit(saveFile(bare));
    double coins = 100;
    auto save = [&] { tenring::saveRecord(store, saved, "levelC1", {{"coin1", ++coins}}); };
    auto timed = [](auto& op) {
        auto start = Clock::now();
        op();
        return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    };
    std::vector<double> saveUs, bareUs, ratio;
    bool saveFirst = true;
    for (auto _ : state) {
        double s, b;
        if (saveFirst) {
            s = timed(save);
            b = timed(commit);
        } else {
            b = timed(commit);
            s = timed(save);
        }
        saveFirst = !saveFirst;
        saveUs.push_back(s);
        bareUs.push_back(b);
        ratio.push_back(s / b);
    }
    state.counters["save_median_us"] = median(saveUs);
    state.counters["save_p99_us"] = p99(saveUs);
    state.counters["bare_median_us"] = median(bareUs);
    state.counters["bare_p99_us"] = p99(bareUs);
    state.counters["ratio_median"] = median(ratio);
}
BENCHMARK(BM_SaveRecordAndFlushBesideBareCommit)->UseRealTime();

// The main thread's save work in a shot's frame of "lev1" (the window build's services, the save
// on the disk the bench lies on, not tmpfs), beside one bare commit of the same rows in the same
// journal mode on the same disk. The two take turns, shot by shot, the order swapped every shot
// (the bare commit that goes first writes the rows of the shot before, which are the same keys).
// Counted in the save's time is every call the frame makes of the store, its commit as the frame
// ends and the 19 quiet frames after it; also the commits the frame made. The same on tmpfs
// (argument 0) shows the store's own work without the disk's.
void BM_ShotFrameSaveBesideBareCommit(benchmark::State& state) {
    using tenring::bench::LevelRig;
    using tenring::bench::SaveOn;
    const SaveOn on = state.range(0) ? SaveOn::Disk : SaveOn::Tmpfs;
    LevelRig rig(tenring::bench::Services::Window, on, LevelRig::Timing::Stores);
    tenring::bench::ScratchSave bareFolder("bare", on);
    BareCommit bare(bareFolder.file());
    auto& sqlite = static_cast<tenring::SqliteStore&>(rig.sqlite->open("game"));
    std::vector<std::pair<std::string, std::string>> rows;
    auto shot = [&] {
        if (rig.shotsInPlay == 10) rig.newPlay();
        rig.timed->takeNs();
        rig.timed->takeRows();
        const auto before = sqlite.commits();
        rig.fire();
        rig.engine.tick();
        const int frameCommits = int(sqlite.commits() - before);
        for (int f = 0; f < 19; ++f) rig.engine.tick();
        rows.clear();
        for (auto& [key, value] : rig.timed->takeRows())
            if (value) rows.emplace_back(key, tenring::SqliteStore::encode(*value));
        return std::pair(rig.timed->takeNs() / 1000, frameCommits);
    };
    shot();  // the rows of a shot, for the first bare commit
    std::vector<double> saveUs, bareUs, ratio;
    int mostCommits = 0;
    bool saveFirst = true;
    for (auto _ : state) {
        double b = 0;
        std::pair<double, int> s;
        if (saveFirst) {
            s = shot();
            const auto start = Clock::now();
            bare.commit(rows);
            b = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        } else {
            const auto start = Clock::now();
            bare.commit(rows);
            b = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            s = shot();
        }
        saveFirst = !saveFirst;
        saveUs.push_back(s.first);
        bareUs.push_back(b);
        ratio.push_back(s.first / b);
        mostCommits = std::max(mostCommits, s.second);
    }
    state.counters["save_median_us"] = median(saveUs);
    state.counters["save_p99_us"] = p99(saveUs);
    state.counters["bare_median_us"] = median(bareUs);
    state.counters["bare_p99_us"] = p99(bareUs);
    state.counters["ratio_median"] = median(ratio);
    state.counters["ratio_of_medians"] = median(saveUs) / median(bareUs);
    state.counters["rows"] = double(rows.size());
    state.counters["most_commits_a_frame"] = mostCommits;
}
BENCHMARK(BM_ShotFrameSaveBesideBareCommit)
    ->ArgName("on_disk")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(400)
    ->UseRealTime();

// A save while another program holds the file's lock: the store gives up at once and the
// changes wait, so a frame is never held up (compare with the save beside the bare commit).
void BM_SaveWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
    tenring::test::ScratchFolder folder("tenring-bench");
    tenring::DebugLog log;
    {
        tenring::SavedRecords saved{tenring::gameContent().records()};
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
    const tenring::RecordSpec& spec = *tenring::gameContent().records().findKey("levelU1");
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
