// Two real copies of the game on one save. The first holds it for its whole run; every value it
// acknowledged is in the file at the end. The second reads the save, is told it is not being
// saved, and its changes are written once the first has ended, except where the first saved the
// same key after the second had read it: only then is the second's player told they are not kept.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "SqliteTestUtil.h"

namespace tenring {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One headless run of the game on the save, its standard output read line by line.
class Copy {
  public:
    Copy(const std::filesystem::path& store, const std::filesystem::path& script)
        : errFile_(script.string() + ".err") {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            const int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            close(fds[0]);
            execl(TENRING_EXE, TENRING_EXE, "--headless", "--store", store.c_str(), "--script",
                  script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        out_ = fds[0];
    }
    ~Copy() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }
    std::string line() {
        std::string out;
        char c;
        while (read(out_, &c, 1) == 1 && c != '\n') out += c;
        return out;
    }
    int end() {
        int status = 0;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    void killNow() {
        kill(pid_, SIGKILL);
        end();
    }
    // What the run told its player: the notice lines on standard error.
    std::vector<std::string> told() const {
        std::vector<std::string> out;
        std::ifstream in(errFile_);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("tenring: ", 0) == 0) out.push_back(l);
        return out;
    }

  private:
    std::string errFile_;
    pid_t pid_ = -1;
    int out_ = -1;
    bool ended_ = false;
};

std::filesystem::path script(const ScratchFolder& dir, const char* name, const std::string& text) {
    const std::filesystem::path p = dir / name;
    writeBytes(p, text);
    return p;
}

TEST(TwoCopies, TheFirstKeepsWhatItSavedAndTheSecondOnlyWhatNobodyChangedSince) {
    const struct {
        const char* what;
        bool firstEarnsLate;  // the first copy's coins come after the second has read them
        bool killFirst;
        const char* coins;  // in the file at the end
        bool secondToldNotKept;
    } cases[] = {
        {"the first saves the coins after the second read them", true, false, "{\"coin1\":600}",
         true},
        {"the same, the first killed after its save", true, true, "{\"coin1\":600}", true},
        {"the first saves the coins before the second reads them", false, false, "{\"coin1\":1600}",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder dir;
        const std::filesystem::path store = dir / "game.sqlite";
        const std::string reward = "ad reward coins 500\nframes 1\nprint record levelC1\n";
        const auto first =
            script(dir, "first.txt",
                   std::string("tap play1\ntap welcome1\nframes 1\n") +
                       (c.firstEarnsLate ? "" : reward) + "print record levelC1\n" +
                       (c.firstEarnsLate ? "sleep 3000\n" + reward : "") + "sleep 1000\n");
        const auto second = script(dir, "second.txt",
                                   "tap play1\nframes 1\nprint record levelC1\n"
                                   "ad reward coins 1000\nframes 1\n"
                                   "store levelT1 \"00:12.0\"\n"
                                   "sleep 5500\nframes 1\nprint record levelC1\n");

        Copy a(store, first);
        if (!c.firstEarnsLate) {
            EXPECT_EQ(a.line(), "{\"coin1\":600}");
        }
        EXPECT_EQ(a.line(), c.firstEarnsLate ? "{\"coin1\":100}" : "{\"coin1\":600}");
        Copy b(store, second);
        const std::string bRead = b.line();
        if (c.firstEarnsLate) {
            EXPECT_EQ(bRead, "{\"coin1\":100}");
            EXPECT_EQ(a.line(), "{\"coin1\":600}");  // acknowledged: printed from the file
        }
        if (c.killFirst)
            a.killNow();
        else
            EXPECT_EQ(a.end(), 0);
        EXPECT_EQ(b.line(), c.coins);  // after the retry, the file itself
        EXPECT_EQ(b.end(), 0);

        RawDb file(store);
        EXPECT_EQ(file("SELECT value FROM entries WHERE key = 'levelC1'"), c.coins);
        EXPECT_EQ(file("SELECT value FROM entries WHERE key = 'levelT1'"), "\"00:12.0\"");
        EXPECT_EQ(file("PRAGMA integrity_check"), "ok");
        EXPECT_THAT(a.told(), IsEmpty());
        const auto notSaving =
            AllOf(HasSubstr("Progress is not being saved"), HasSubstr("another copy of the game"));
        if (c.secondToldNotKept) {
            EXPECT_THAT(b.told(), ElementsAre(notSaving, AllOf(HasSubstr("not kept for levelC1"),
                                                               HasSubstr(store.string()))));
        } else {
            EXPECT_THAT(b.told(), ElementsAre(notSaving));
        }
    }
}

}  // namespace
}  // namespace tenring
