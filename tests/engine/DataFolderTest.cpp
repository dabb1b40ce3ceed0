/*
 * Checks where findDataFolder looks for the game's data and what it says when it finds none. Each
 * test builds a throwaway folder tree, puts a layouts.pack in some of the possible places and
 * passes in the executable's folder, with or without an override. The places have an order, and an
 * override replaces them all instead of being tried first.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include "../support/ScratchFolder.h"

namespace tenring {
namespace {

namespace fs = std::filesystem;

// A tree with an executable's folder (bin/) and data in any of the places the game looks.
struct Tree {
    test::ScratchFolder root{"tenring-datafolder"};
    fs::path bin() const { return root / "bin"; }
    // The content is only a few letters, which is enough because the search goes by the file being
    // there.
    void putPack(const fs::path& folder) const {
        fs::create_directories(folder);
        test::writeBytes(folder / "layouts.pack", "pack");
    }
};

TEST(DataFolder, TakesTheFirstPlaceThatHoldsAPack) {
    struct Case {
        const char* what;
        bool besideExe, inShare, inOverride, useOverride;
        const char* expected;  // relative to the tree; empty when none is found
    };
    // In the fourth case both usual places hold a pack, yet nothing is found: a set override is
    // never passed over for them.
    const Case cases[] = {
        {"installed: ../share/tenring", false, true, false, false, "share/tenring"},
        {"beside the executable first", true, true, false, false, "bin"},
        {"the override wins over both", true, true, true, true, "elsewhere"},
        {"an override without a pack finds nothing", true, true, false, true, ""},
        {"nothing anywhere", false, false, false, false, ""},
    };
    for (const Case& c : cases) {
        Tree t;
        fs::create_directories(t.bin());
        if (c.besideExe) t.putPack(t.bin());
        if (c.inShare) t.putPack(t.root / "share/tenring");
        if (c.inOverride) t.putPack(t.root / "elsewhere");
        // An empty override counts as none set.
        const std::string override = c.useOverride ? (t.root / "elsewhere").string() : "";
        std::string error;
        // SDL gives the executable's folder with a trailing separator.
        const auto found = findDataFolder(override, t.bin().string() + "/", error);
        // Looks at the first character of the text, which is the terminating zero, and so false,
        // when nothing should be found.
        if (*c.expected) {
            ASSERT_TRUE(found) << c.what << ": " << error;
            // Compares the folders themselves and not their spelling, so a trailing separator or a
            // ".." in the found path does no harm.
            EXPECT_TRUE(fs::equivalent(found->root, t.root / c.expected)) << c.what;
            EXPECT_TRUE(fs::exists(found->layoutPack())) << c.what;
        } else {
            EXPECT_FALSE(found) << c.what;
        }
    }
}

TEST(DataFolder, SaysWhereItLooked) {
    Tree t;
    std::string error;
    EXPECT_FALSE(findDataFolder("", t.bin().string() + "/", error));
    EXPECT_NE(error.find((t.root / "share/tenring").string()), std::string::npos) << error;
    EXPECT_NE(error.find("TENRING_DATA_DIR"), std::string::npos) << error;

    // With an override the message names that folder alone, as the usual places were not searched.
    EXPECT_FALSE(findDataFolder("/no/such/folder", t.bin(), error));
    EXPECT_EQ(error, "TENRING_DATA_DIR=/no/such/folder holds no layouts.pack");
}

}  // namespace
}  // namespace tenring
