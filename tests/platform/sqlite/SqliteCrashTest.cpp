#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>

#include "SqliteTestUtil.h"
#include "platform/sqlite/SqliteStore.h"
#include "profile/LoadOrCreate.h"
#include "profile/SaveRecord.h"

namespace tenring {
namespace {

// The child: saves two records per step with one flush and reports each flushed step.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& file, int ackFd) {
    DebugLog log;
    SqliteStore store(file, log);
    SavedRecords saved;
    loadOrCreate(store, saved, log);
    char ready = 'r';
    if (write(ackFd, &ready, 1) != 1) _exit(3);
    for (;;) {
        double n = fieldOf(saved.savedSNCoin, "coin1").asNumber() + 1;
        bool flushed = saveRecords(
            store, saved, {{"levelC1", {{"coin1", n}}}, {"levelSt1", {{"SF1", n}, {"SM1", -n}}}});
        auto ack = static_cast<std::uint32_t>(n);
        if (flushed && write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
    }
}

// Reads until the pipe closes; gives the last counter acknowledged, if any. `ready` tells
// whether the child got as far as loading the save (its ready byte may be read already).
std::optional<std::uint32_t> lastAck(int fd, bool& ready) {
    std::string bytes = ready ? "r" : "";
    char buf[4096];
    ssize_t got;
    while ((got = read(fd, buf, sizeof buf)) > 0) bytes.append(buf, static_cast<size_t>(got));
    ready = !bytes.empty();
    if (bytes.size() < 1 + sizeof(std::uint32_t)) return std::nullopt;
    size_t acks = (bytes.size() - 1) / sizeof(std::uint32_t);
    std::uint32_t out;
    std::memcpy(&out, bytes.data() + 1 + (acks - 1) * sizeof out, sizeof out);
    return out;
}

TEST(SqliteStoreCrash, EveryAcknowledgedFlushSurvivesAKillAtARandomMoment) {
    TempFolder dir;
    const std::filesystem::path file = dir / "game.sqlite";
    std::mt19937 rng(20261223);
    double stored = 100;  // coins at creation
    int trialsWithAcks = 0;
    constexpr int kTrials = 200;
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            saveUntilKilled(file, fds[1]);
        }
        close(fds[1]);
        // Mostly while saving; one trial in eight anywhere from the start (opening, creating).
        bool ready = false;
        if (rng() % 8 != 0) {
            char byte;
            ready = read(fds[0], &byte, 1) == 1;
            if (!ready) ADD_FAILURE() << "the saving child died early";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 8000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;
        std::optional<std::uint32_t> acked = lastAck(fds[0], ready);
        close(fds[0]);

        ASSERT_EQ(RawDb(file)("PRAGMA integrity_check"), "ok");
        DebugLog log;
        SqliteStore store(file, log);
        SavedRecords saved;
        loadOrCreate(store, saved, log);
        if (ready) {
            EXPECT_TRUE(log.drain().empty());  // nothing damaged, nothing created again
        }
        double coins = fieldOf(saved.savedSNCoin, "coin1").asNumber();
        // Both records of a step or neither.
        EXPECT_EQ(fieldOf(saved.savedSNstats, "SF1").asNumber(), coins == 100 ? 0 : coins);
        EXPECT_EQ(fieldOf(saved.savedSNstats, "SM1").asNumber(), coins == 100 ? 0 : -coins);
        EXPECT_GE(coins, stored);
        if (acked) {
            ++trialsWithAcks;
            // The acknowledged step is there; at most the one after it, flushed but not yet
            // acknowledged, is there too.
            EXPECT_GE(coins, *acked);
            EXPECT_LE(coins, *acked + 1.0);
        }
        stored = coins;
        if (HasFailure()) break;
    }
    EXPECT_GT(trialsWithAcks, kTrials / 2);
}

}  // namespace
}  // namespace tenring
