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
#include "catalogue/Content.h"
#include "platform/sqlite/SqliteStore.h"
#include "profile/LoadOrCreate.h"
#include "profile/SaveRecord.h"

namespace tenring {
namespace {

// The child: saves two records per step with one flush and reports each flushed step.
[[noreturn]] void saveUntilKilled(const std::filesystem::path& file, int ackFd) {
    DebugLog log;
    SqliteStore store(file, log);
    SavedRecords saved{gameContent().records()};
    loadOrCreate(store, saved, log);
    char ready = 'r';
    if (write(ackFd, &ready, 1) != 1) _exit(3);
    for (;;) {
        double n = fieldOf(saved.copy("savedSNCoin"), "coin1").asNumber() + 1;
        bool flushed = saveRecords(
            store, saved, {{"levelC1", {{"coin1", n}}}, {"levelSt1", {{"SF1", n}, {"SM1", -n}}}});
        auto ack = static_cast<std::uint32_t>(n);
        if (flushed && write(ackFd, &ack, sizeof ack) != sizeof ack) _exit(4);
    }
}

// What the child said: a ready byte once the save is loaded, then one counter per flushed step.
class AckPipe {
  public:
    explicit AckPipe(int fd) : fd_(fd) {}
    // Reads until `n` more bytes have come or the pipe closes.
    bool await(size_t n) {
        size_t want = bytes_.size() + n;
        while (bytes_.size() < want && readSome()) {
        }
        return bytes_.size() >= want;
    }
    void drain() {
        while (readSome()) {
        }
    }
    bool ready() const { return !bytes_.empty(); }
    std::optional<std::uint32_t> lastAck() const {
        if (bytes_.size() < 1 + sizeof(std::uint32_t)) return std::nullopt;
        size_t acks = (bytes_.size() - 1) / sizeof(std::uint32_t);
        std::uint32_t out;
        std::memcpy(&out, bytes_.data() + 1 + (acks - 1) * sizeof out, sizeof out);
        return out;
    }

  private:
    bool readSome() {
        char buf[4096];
        ssize_t got = read(fd_, buf, sizeof buf);
        if (got <= 0) return false;
        bytes_.append(buf, static_cast<size_t>(got));
        return true;
    }
    int fd_;
    std::string bytes_;
};

TEST(SqliteStoreCrash, EveryAcknowledgedFlushSurvivesAKillAtARandomMoment) {
    ScratchFolder dir;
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
        // Mostly while saving, after a few acknowledged steps and a random pause that spans
        // several flushes; one trial in eight anywhere from the start (opening, creating).
        AckPipe acks(fds[0]);
        if (rng() % 8 != 0) {
            if (!acks.await(1 + (rng() % 4) * sizeof(std::uint32_t)))
                ADD_FAILURE() << "the saving child died early";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;
        acks.drain();
        close(fds[0]);
        const bool ready = acks.ready();
        const std::optional<std::uint32_t> acked = acks.lastAck();

        ASSERT_EQ(RawDb(file)("PRAGMA integrity_check"), "ok");
        DebugLog log;
        SqliteStore store(file, log);
        SavedRecords saved{gameContent().records()};
        loadOrCreate(store, saved, log);
        if (ready) {
            EXPECT_TRUE(log.drain().empty());  // nothing damaged, nothing created again
        }
        double coins = fieldOf(saved.copy("savedSNCoin"), "coin1").asNumber();
        // Both records of a step or neither.
        EXPECT_EQ(fieldOf(saved.copy("savedSNstats"), "SF1").asNumber(), coins == 100 ? 0 : coins);
        EXPECT_EQ(fieldOf(saved.copy("savedSNstats"), "SM1").asNumber(), coins == 100 ? 0 : -coins);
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
