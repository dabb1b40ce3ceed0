#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "../../support/ScratchFolder.h"
#include "automation/HeadlessRun.h"
#include "engine/AssetFiles.h"
#include "platform/sdl/RwopsFiles.h"

namespace tenring {
namespace {

// The two ways the game opens its data read alike: what was opened, at any offset, and for
// anything but a plain file a reason, at once (a FIFO would otherwise wait for a writer).
TEST(AssetFiles, PlainFilesAndSdlReadAlike) {
    const RwopsFiles sdl;
    for (const AssetFiles* files : {&AssetFiles::plain(), static_cast<const AssetFiles*>(&sdl)}) {
        SCOPED_TRACE(files == &sdl ? "SDL_RWops" : "plain");
        test::ScratchFolder folder("tenring-assets");
        const auto file = folder / "data";
        test::writeBytes(file, "0123456789");
        std::string why;
        auto in = files->open(file.string(), why);
        ASSERT_TRUE(in) << why;
        EXPECT_EQ(in->size(), 10u);
        // Replaced as a build replaces its outputs: the open file keeps what it had.
        test::writeBytes(folder / "new", "abcdefghijklmnopqrstuvwxyz");
        std::filesystem::rename(folder / "new", file);
        char got[4] = {};
        ASSERT_TRUE(in->readAt(6, got, 4, why)) << why;
        EXPECT_EQ(std::string(got, 4), "6789");
        ASSERT_TRUE(in->readAt(0, got, 2, why)) << why;
        EXPECT_EQ(std::string(got, 2), "01");
        EXPECT_FALSE(in->readAt(8, got, 4, why));
        EXPECT_EQ(why, "it is shorter than it was");

        ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
        for (const char* name : {"fifo", ""}) {
            why.clear();
            EXPECT_FALSE(files->open((folder / name).string(), why)) << name;
            EXPECT_EQ(why, AssetFiles::kNotARegularFile);
        }
        EXPECT_FALSE(files->open((folder / "absent").string(), why));
        EXPECT_EQ(why, "No such file or directory");
    }
}

// A run whose pack cannot be opened through SDL says so as the plain reader did, and stops with
// the status of a bad layout.
TEST(AssetFiles, AMissingPackReadThroughSdlEndsTheRunNamingIt) {
    const RwopsFiles sdl;
    test::ScratchFolder folder("tenring-assets");
    HeadlessOptions o;
    o.files = &sdl;
    o.layouts = (folder / "layouts.pack").string();
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 2);
    EXPECT_EQ(err.str().rfind(o.layouts + ": ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find("cannot open the layout pack: No such file or directory"),
              std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace tenring
