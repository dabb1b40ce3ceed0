#include "shell/TaskRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "game/Registry.h"
#include "platform/headless/MemoryStore.h"
#include "profile/LoadOrCreate.h"
#include "shell/Game.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

Names seq(const std::string& stem, int from, int to) {
    Names out;
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

Names cat(std::initializer_list<Names> parts) {
    Names out;
    for (const Names& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The resolvers of the first category's paper targets, launch-only ones included.
const Names kPaper1 = cat({{"moveBulletBullet"},
                           seq("moveBulletBullet", 2, 8),
                           {"moveBulletBullet8L11", "moveBulletBullet8L12", "moveBulletBullet8L13",
                            "moveBulletBullet9L14", "moveBulletBullet9L15"}});
const Names kPaper2 = seq("moveBulletBulletSa", 1, 9);
const Names kPaper3 = seq("moveBulletBulletS", 1, 10);
const Names kDrill1 = {"moveBulletBulletL5", "moveBulletBulletL10"};
const Names kDrill23 = {"moveBulletBulletL5b", "moveBulletBulletL10b"};
// What the launch screen registers.
const Names kLaunch = cat(
    {{"on_enterFrame", "followMouse", "followKeep", "followKeep2", "followKeepB1", "arrayFrame"},
     kPaper1,
     kPaper2,
     kPaper3,
     kDrill1,
     kDrill23,
     seq("metaBod", 1, 5)});
// What the first paper-target level leaves when entered from its select screen.
const Names kLev1 = {"Strelica1",   "stats1a",    "cpuScore1",  "saveScore1", "on_enterFrame",
                     "followMouse", "followKeep", "arrayFrame", "metaBod1",   "moveBulletBullet"};

struct Play {
    Engine engine{1};
    MemoryStoreOpener stores;
    std::unique_ptr<Game> game;

    Play() {
        engine.services().stores = &stores;
        game = std::make_unique<Game>(engine, std::string(TENRING_ASSET_DIR) + "/layouts",
                                      registerEveryScreen);
        game->start();
    }
    GameRoot& root() { return game->root(); }
    // The records, loaded as the main menu would, without leaving the launch screen.
    void loadRecords() { loadOrCreate(root().openStore(), root().saved, engine.log()); }
    void go(const Names& labels) {
        for (const auto& l : labels) root().jump(l);
    }
    Names tasks() { return root().tasks.names(); }
    Names stageDown() { return engine.input().stageDown().names(); }
};

struct Case {
    Names path;  // screens entered in order; the last is the one under test
    Names tasks;
    bool down;  // the pointer-down handler stays
};

TEST(TaskRules, EveryScreenEnteredFromTheLaunchScreen) {
    const Case cases[] = {
        {{"gmenu"}, {"Strelica1", "moneyRefresh1"}, false},
        // the category select ends only the first category's pieces and `metaBod1`
        {{"lmenu"},
         cat({{"followKeep2", "followKeepB1"},
              kPaper2,
              kPaper3,
              kDrill1,
              kDrill23,
              seq("metaBod", 2, 5),
              {"stats1a", "moneyRefresh2"}}),
         false},
        {{"kateg1"},
         cat({{"followKeep2", "followKeepB1"}, kPaper2, kPaper3, kDrill23, {"stats1a", "Uscore1"}}),
         false},
        {{"kateg2"},
         cat({{"followKeepB1"}, kPaper1, kPaper3, kDrill1, {"stats1a", "Uscore1b"}}),
         false},
        // the third select screen ends `followKeep2` but leaves `followKeep`
        {{"kateg4"},
         cat({{"followKeep", "followKeepB1"}, kPaper1, kPaper2, kDrill1, {"stats1a", "Uscore1d"}}),
         false},
        {{"kateg5"},
         cat({kPaper1, kPaper2, kPaper3, kDrill1, kDrill23, seq("metaBod", 2, 5)}),
         false},
        {{"w1"}, kLaunch, true},
        {{"lev1"}, cat({kLaunch, {"cpuScore1", "saveScore1"}}), true},
        {{"lev5"}, cat({kLaunch, {"stats1b"}}), true},
        {{"lev2e"}, cat({kLaunch, {"cpuScore2e", "saveScore2e", "moveBulletBulletB2"}}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.back());
        Play play;
        ASSERT_EQ(play.tasks(), kLaunch);
        play.loadRecords();
        play.go(c.path);
        EXPECT_EQ(play.tasks(), c.tasks);
        EXPECT_EQ(play.stageDown(), c.down ? Names{"Down"} : Names{});
    }
}

TEST(TaskRules, EveryScreenEnteredFromALevel) {
    const Names toLev1 = {"gmenu", "lmenu", "kateg1", "lev1"};
    const Case cases[] = {
        // the main menu leaves a level's result tasks: no move leads there from a level
        {cat({toLev1, {"gmenu"}}),
         {"Strelica1", "cpuScore1", "saveScore1", "moneyRefresh1"},
         false},
        {cat({toLev1, {"lmenu"}}),
         {"Strelica1", "stats1a", "cpuScore1", "saveScore1", "moneyRefresh2"},
         false},
        {cat({toLev1, {"kateg1"}}), {"Strelica1", "stats1a", "Uscore1"}, false},
        // another category's select screen ends only its own levels' pieces
        {cat({toLev1, {"kateg2"}}),
         {"Strelica1", "stats1a", "saveScore1", "moveBulletBullet", "Uscore1b"},
         false},
        {cat({toLev1, {"kateg5"}}),
         {"Strelica1", "stats1a", "cpuScore1", "saveScore1", "moveBulletBullet"},
         false},
        {cat({toLev1, {"w1"}}), kLev1, true},
        {{"gmenu", "lmenu", "kateg1", "lev10", "kateg1"},
         {"Strelica1", "stats1a", "Uscore1"},
         false},
        {{"gmenu", "lmenu", "kateg2", "lev6b", "kateg2"},
         {"Strelica1", "stats1a", "Uscore1b"},
         false},
        {{"gmenu", "lmenu", "kateg2", "lev5b", "kateg2"},
         {"Strelica1", "stats1a", "Uscore1b"},
         false},
        {{"gmenu", "lmenu", "kateg4", "lev4d", "kateg4"},
         {"Strelica1", "stats1a", "Uscore1d"},
         false},
        {{"gmenu", "lmenu", "kateg4", "lev10d", "kateg4"},
         {"Strelica1", "stats1a", "Uscore1d"},
         false},
        {{"gmenu", "lmenu", "kateg5", "lev2e", "kateg5"}, {"Strelica1", "stats1a"}, false},
        {{"gmenu", "lmenu", "kateg5", "lev3e", "kateg5"}, {"Strelica1", "stats1a"}, false},
        {{"gmenu", "lmenu", "kateg5", "lev4e", "kateg5"}, {"Strelica1", "stats1a"}, false},
        // a level from its select screen
        {toLev1, kLev1, true},
        {{"gmenu", "lmenu", "kateg4", "lev10d"},
         {"Strelica1", "stats1c", "on_enterFrame", "followMouse", "followKeep2", "arrayFrame",
          "moveBulletBulletL10b"},
         true},
        {{"gmenu", "lmenu", "kateg2", "lev4b"},
         {"Strelica1", "stats1a", "cpuScore1", "saveScore4b", "on_enterFrame", "followMouse",
          "followKeep2", "arrayFrame", "metaBod5", "moveBulletBulletSa4"},
         true},
        {{"gmenu", "lmenu", "kateg5", "lev4e"},
         {"Strelica1", "stats1a", "on_enterFrame", "followMouse", "followKeep2", "arrayFrame",
          "moveBulletBulletB4"},
         true},
    };
    for (const Case& c : cases) {
        std::string trace;
        for (const auto& l : c.path) trace += l + " ";
        SCOPED_TRACE(trace);
        Play play;
        play.go(c.path);
        EXPECT_EQ(play.tasks(), c.tasks);
        EXPECT_EQ(play.stageDown(), c.down ? Names{"Down"} : Names{});
    }
}

TEST(TaskRules, NoScreenAddsWhatItRemoves) {
    Play play;
    for (const auto& [screen, rule] : play.root().taskRules.all())
        for (const TaskPiece& add : rule.adds)
            for (const TaskPiece& removed : rule.removes)
                EXPECT_NE(add.name, removed.name) << screen;
}

}  // namespace
}  // namespace tenring
