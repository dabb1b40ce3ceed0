// The screens the player may go to next, built aside while a screen shows so that the window can
// make their texts' pictures before they show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/ShippedGame.h"

namespace tenring {
namespace {

using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// Each screen ahead is built once after a screen is entered; building it shows nothing, plays
// nothing and leaves the screen shown as it was.
TEST(ScreensAhead, EachIsBuiltAsideOnceWhileAScreenShows) {
    const struct {
        const char* to;  // the script's way to the screen from the main menu
        std::vector<std::string> ahead;
    } cases[] = {
        {"", {"lmenu"}},
        {"tap stage1\nframes 2\n", {"kateg1", "kateg2", "kateg4"}},
        {"tap stage1\ntap kateg1\nframes 2\n",
         {"lev1", "lev2", "lev3", "lev4", "lev5", "lev6", "lev7", "lev8", "lev9", "lev10"}},
        {"tap stage1\ntap kateg1\nframes 2\ntap start1\nframes 2\n", {"kateg1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        test::ShippedGame g;
        HeadlessSound sound{g.engine, [](const std::string&) { return 0.0; }};
        g.start(sound);
        ASSERT_EQ(g.run(std::string("tap play1\ntap welcome1\n") + c.to), 0) << g.err.str();
        sound.drainPlays();
        const std::string screen = g.root().screenLabel();
        const uint64_t shown = DisplayChanges::count();
        const size_t onStage = g.engine.stage().children().size();
        std::vector<std::string> built;
        while (g.game->buildScreenAhead([&](const std::string& label, DisplayObject& tree) {
            built.push_back(label);
            EXPECT_FALSE(tree.children().empty()) << label;
            EXPECT_EQ(tree.parent(), nullptr) << label;
        })) {
        }
        EXPECT_THAT(built, UnorderedElementsAreArray(c.ahead));
        EXPECT_FALSE(g.game->buildScreenAhead([](const std::string&, DisplayObject&) {}));
        EXPECT_EQ(g.root().screenLabel(), screen);
        EXPECT_EQ(DisplayChanges::count(), shown);
        EXPECT_EQ(g.engine.stage().children().size(), onStage);
        EXPECT_THAT(sound.drainPlays(), IsEmpty());
        EXPECT_EQ(g.run("frames 2\nexpect absent []\n"), 0) << g.err.str();
    }
}

// A level built aside is masked as its entry masks it (the scene through the scope, the close-up
// through its lens), so that it draws as its first frame will: with the scope or without, the
// close-up or none (a drill, a bonus level).
TEST(ScreensAhead, ALevelBuiltAsideIsMaskedAsItsEntryMasksIt) {
    for (const char* level : {"lev1", "lev3b", "lev5b", "lev4e"}) {
        SCOPED_TRACE(level);
        test::ShippedGame g;
        HeadlessSound sound{g.engine, [](const std::string&) { return 0.0; }};
        g.start(sound);
        ASSERT_EQ(g.run("tap play1\ntap welcome1\n"), 0) << g.err.str();
        const std::shared_ptr<DisplayObject> aside = g.root().makeScreen(level);
        ASSERT_EQ(g.run(std::string("jump ") + level + "\n"), 0) << g.err.str();
        int masked = 0;
        for (const char* object : {"mc_rangeScene", "mc_rangeScene2"}) {
            const DisplayObject* entered = g.root().find(object);
            const DisplayObject* built = aside->find(object);
            ASSERT_EQ(built != nullptr, entered != nullptr) << object;
            if (!entered) continue;
            const DisplayObject* mask = entered->mask();
            ASSERT_EQ(built->mask() != nullptr, mask != nullptr) << object;
            if (!mask) continue;
            EXPECT_EQ(built->mask()->name, mask->name) << object;
            EXPECT_EQ(built->mask(), aside->find(mask->name)) << "its own screen's " << mask->name;
            ++masked;
        }
        EXPECT_GT(masked, 0) << "the fixture holds: the level masks something";
    }
}

}  // namespace
}  // namespace tenring
