/*
 * Checks screenshots by producing real PNG files and reading them back. One test has the program
 * draw the same frames headless and in a window on a private X server, then compares the two
 * pictures pixel by pixel. Another captures a hand-built stage in this process and samples single
 * pixels, and the last runs a script whose screenshot cannot be stored and reads the exit status
 * and output. Temporary names carry the process id, so test processes running side by side do not
 * overwrite each other's files.
 */
#include "platform/sdl/SdlScreenshot.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/TestTree.h"

namespace tenring {
namespace {

namespace fs = std::filesystem;

// Tries each directory of PATH in turn. Capping the end at the string's size makes the last entry,
// which has no colon after it, come out like the others: for "/usr/bin:/bin" the ends are 8 and
// 13, then start becomes 14 and the loop stops.
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// An X server of our own for one test; its display number comes back through -displayfd.
struct Xvfb {
    // Stays -1 when the pipe or the fork fails, and the destructor relies on that: kill with -1
    // would signal every process the user may signal.
    pid_t pid = -1;
    std::string display;
    Xvfb() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The server writes the number and then a newline, and dies if the pipe is closed between
        // the two writes: read up to the newline.
        std::string number;
        // Starts as something other than a newline, so that end of file before the first byte, as
        // when the exec fails and the child exits, leaves the display empty.
        char c = 0;
        while (number.size() < 16) {
            const ssize_t n = ::read(fds[0], &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || c == '\n') break;
            number += c;
        }
        ::close(fds[0]);
        // Only a number ended by its newline counts. If the pipe closes after "9", c still holds
        // '9' and the display stays empty, which the test takes as a failed start.
        if (c == '\n' && !number.empty()) display = ":" + number;
    }
    ~Xvfb() {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
};

// How far two pictures differ. Both figures are also 0 when nothing was compared, so they mean
// something only once sameSize is true.
struct Diff {
    bool sameSize = false;
    double mean = 0;  // per channel, 0..255
    double far = 0;   // share of pixels with a channel off by more than 24
};

Diff compare(const std::string& a, const std::string& b) {
    Diff d;
    SDL_Surface* sa = IMG_Load(a.c_str());
    SDL_Surface* sb = IMG_Load(b.c_str());
    // Both pictures go to one byte order, red, green, blue, alpha, so that the loop can compare
    // bytes whatever format each PNG was loaded in.
    SDL_Surface* ca = sa ? SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* cb = sb ? SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (ca && cb && ca->w == cb->w && ca->h == cb->h) {
        d.sameSize = true;
        double sum = 0;
        long far = 0;
        for (int y = 0; y < ca->h; ++y) {
            // Rows are found by pitch, because a surface may pad its rows beyond four bytes a
            // pixel.
            const auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
            const auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
            for (int x = 0; x < ca->w; ++x) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    const int v = std::abs(int(ra[x * 4 + c]) - int(rb[x * 4 + c]));
                    sum += v;
                    worst = std::max(worst, v);
                }
                // A pixel counts once, by its worst channel: off by 24 it does not count, by 25 it
                // does.
                far += worst > 24;
            }
        }
        const double pixels = double(ca->w) * ca->h;
        d.mean = sum / (pixels * 3);
        d.far = double(far) / pixels;
    }
    for (SDL_Surface* s : {sa, sb, ca, cb})
        if (s) SDL_FreeSurface(s);
    return d;
}

TEST(SdlScreenshot, TheHeadlessRunnerAndARealWindowShowTheSamePicture) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "no Xvfb";
    const fs::path dir = fs::temp_directory_path() / ("tenring-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string headless = (dir / "headless.png").string(),
                      window = (dir / "window.png").string();
    {
        std::ofstream script(dir / "shot.txt");
        script << "frames 3\nscreenshot " << headless << "\n";
    }
    const std::string exe = TENRING_EXE;
    ASSERT_EQ(std::system(("SDL_AUDIODRIVER=dummy " + exe + " --headless --script " +
                           (dir / "shot.txt").string())
                              .c_str()),
              0);

    Xvfb x;
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    const std::string run = "DISPLAY=" + x.display + " SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy " +
                            exe + " --window 1334x750 --frames 3 --capture " + window +
                            " --store " + (dir / "save.sqlite").string();
    ASSERT_EQ(std::system(run.c_str()), 0);

    const Diff d = compare(headless, window);
    ASSERT_TRUE(d.sameSize) << headless << " and " << window;
    // The mean catches a slight shift over the whole picture, the share a small patch that is
    // plainly wrong. At 1334x750, or 1000500 pixels, fewer than 2001 may be far off.
    EXPECT_LT(d.mean, 1.0);
    EXPECT_LT(d.far, 0.002);
    fs::remove_all(dir);
}

TEST(SdlScreenshot, ARunnerScreenshotIsAStageSizedPngOfWhatIsShown) {
    setenv("SDL_VIDEODRIVER", "x11", 1);  // whatever the environment says, screenshots go offscreen
    auto stage = std::make_shared<DisplayObject>("stage");
    // Covers the left half of the 1334 wide stage, so x = 100 below falls on the colour and x =
    // 1000 outside it.
    test::addGroup(*stage, "bg")
        ->shapes.push_back(test::rectShape(0, 0, 667, 750, {250, 120, 30, 255}));
    const fs::path file =
        fs::temp_directory_path() / ("tenring-half-" + std::to_string(::getpid()) + ".png");
    std::string error;
    {
        SdlScreenshot shot;
        ASSERT_TRUE(shot.capture(*stage, file.string(), error)) << error;
        EXPECT_NE(shot.driver(), "");
    }
    // Programs started by later tests inherit this environment, so the x11 setting must not
    // outlive the capture.
    unsetenv("SDL_VIDEODRIVER");
    SDL_Surface* png = IMG_Load(file.c_str());
    ASSERT_NE(png, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 1334);
    EXPECT_EQ(rgba->h, 750);
    auto at = [&](int x, int y) {
        return static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    };
    EXPECT_EQ(at(100, 100)[0], 250);
    EXPECT_EQ(at(100, 100)[1], 120);
    EXPECT_EQ(at(1000, 100)[0], 0);  // the stage behind is black
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    fs::remove(file);

    // A file that cannot be written fails with a message.
    SdlScreenshot shot;
    EXPECT_FALSE(shot.capture(*stage, "/nonexistent-dir/x.png", error));
    EXPECT_NE(error.find("PNG"), std::string::npos) << error;
}

// A picture that cannot be written whole (a full disk takes the file but none of its bytes) is a
// failed command: the script stops with exit status 1, naming the file and why.
TEST(SdlScreenshot, AScreenshotThatCannotBeWrittenFailsTheScriptWithTheReason) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    const fs::path script =
        fs::temp_directory_path() / ("tenring-full-" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(script);
        // The screenshot is the script's second line, hence the ":2:" looked for in the output.
        out << "frames 1\nscreenshot /dev/full\nprint screen\n";
    }
    const std::string run = std::string("SDL_AUDIODRIVER=dummy ") + TENRING_EXE +
                            " --headless --script " + script.string() + " 2>&1";
    FILE* p = ::popen(run.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string said;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) said.append(buf, n);
    // The output has been read to its end by now, so the child cannot be stuck on a full pipe
    // while pclose waits. The result is a wait status, whose exit code is valid only after
    // WIFEXITED holds.
    const int status = ::pclose(p);
    fs::remove(script);
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), 1) << said;
    EXPECT_NE(said.find(script.filename().string() + ":2: screenshot /dev/full: "),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
}

}  // namespace
}  // namespace tenring
