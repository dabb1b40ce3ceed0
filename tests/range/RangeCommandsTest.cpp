#include "automation/RangeCommands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>

#include "automation/Runner.h"
#include "catalogue/Content.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/MemoryStore.h"
#include "shell/Game.h"

namespace tenring {
namespace {

const std::string kFixture = std::string(TENRING_TEST_FIXTURES) + "/layouts-range";

// The whole game over the range fixture, on a screen with one fire handler and one resolver.
struct Harness {
    Engine engine{1};
    HeadlessSound sound{engine, [](const std::string&) { return 0.0; }};
    MemoryStoreOpener stores;
    std::unique_ptr<Game> game;
    std::ostringstream out, err;

    Harness() {
        engine.services().sound = &sound;
        engine.services().stores = &stores;
        game = std::make_unique<Game>(engine, kFixture, registerEveryScreen);
        GameRoot& root = game->root();
        root.registerScreen(GameRoot::kLaunch, [] {});
        root.registerScreen("elsewhere", [] {});
        root.registerScreen("range", [&root] {
            root.wire("Fbtn_mc.F_btn1", PointerEvent::Tap, "rpClick");
            root.addTask("moveBulletBullet");
        });
        root.saved.copy("savedSNEquip") = Record{{"equip1", 1.0}};
        root.saved.copy("savedSNoption") = Record{{"vibra1", 0.0}};
        game->start();
        root.jump("range");
    }
    int run(const std::string& script) {
        RunnerContext ctx;
        ctx.game = game.get();
        ctx.sound = &sound;
        ctx.store = &stores.open("game");
        Runner runner(ctx, out, err);
        return runner.run(script, "range.txt");
    }
    // Where a scene point shows on the stage, the scene drawn at the negated aim.
    Point onStage(const std::string& path) { return game->root().obj(path).localToStage({0, 0}); }
};

TEST(RangeCommands, AimIntoPutsTheCrosshairDeepestInsideTheShape) {
    struct Case {
        const char* path;
        Point crosshairFromOrigin;  // where the crosshair ends up, from the object's origin
        double within;
    } cases[] = {
        {"mc_rangeScene.mc_in.t1.bod10", {0, 0}, 0.2},
        // a 100 x 20 plank: the midline, 10 in from its left end
        {"mc_rangeScene.plank", {-1000 + 210, -800 + 310}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Harness h;
        ASSERT_EQ(h.run(std::string("aim-into ") + c.path + "\n"), 0) << h.err.str();
        // The plank is measured from the target's origin too, so every case reads alike.
        const Point origin = h.onStage("mc_rangeScene.mc_in.t1");
        EXPECT_NEAR(667 - origin.x, c.crosshairFromOrigin.x, c.within);
        EXPECT_NEAR(506 - origin.y, c.crosshairFromOrigin.y, c.within);
        EXPECT_TRUE(h.game->root().obj(c.path).hitTestPoint({667, 506}));
    }
}

// Ring 3 runs from radius 70 to 80: the crosshair goes onto its middle circle, at its top.
TEST(RangeCommands, AimIntoARingGoesToTheMiddleOfItsBandAtTheTop) {
    Harness h;
    ASSERT_EQ(h.run("aim-into mc_rangeScene.mc_in.t1.bod3\n"), 0) << h.err.str();
    const Point origin = h.onStage("mc_rangeScene.mc_in.t1");
    const double dx = 667 - origin.x, dy = 506 - origin.y;
    EXPECT_NEAR(std::hypot(dx, dy), 75, 1.5);
    EXPECT_LT(dy, -74);
}

// The runner aims by the game's rule: once the game's own parallax has drawn a frame at the aim the
// runner set, the crosshair still lies on the target. Divisors other than 1 and 1.5 catch a rule
// that mixes up the scene's and the backdrop's, or leaves a divisor out.
TEST(RangeCommands, AfterAimingTheGamesOwnParallaxKeepsTheCrosshairOnTheTarget) {
    for (const char* command : {"aim-at", "aim-into"}) {
        SCOPED_TRACE(command);
        Harness h;
        GameRoot& root = h.game->root();
        root.num_speed = 2;
        root.num_speed2 = 3;
        const std::string path = "mc_rangeScene.mc_in.t1.bod10";
        ASSERT_EQ(h.run(std::string(command) + " " + path + "\n"), 0) << h.err.str();
        const DisplayObject& scene = root.obj("mc_rangeScene");
        const DisplayObject& back = root.obj("backpic");
        const Point sceneByRunner{scene.x, scene.y}, backByRunner{back.x, back.y};
        root.addTask("followMouse");
        h.engine.tick();
        EXPECT_DOUBLE_EQ(scene.x, sceneByRunner.x);
        EXPECT_DOUBLE_EQ(scene.y, sceneByRunner.y);
        EXPECT_DOUBLE_EQ(back.x, backByRunner.x);
        EXPECT_DOUBLE_EQ(back.y, backByRunner.y);
        // The scene stands at the negated aim halved, the backdrop at a third of it.
        const DisplayObject& aim = root.obj("mcPlayer");
        EXPECT_NEAR(scene.x, -aim.x / 2, 1e-9);
        EXPECT_NEAR(back.y, -aim.y / 3, 1e-9);
        EXPECT_TRUE(root.obj(path).hitTestPoint({667, 506}));
    }
}

TEST(RangeCommands, AHoleReadsInItsParentsCoordinatesAndIsNullOnceItsScreenIsGone) {
    Harness h;
    const std::string script =
        "aim-into mc_rangeScene.mc_in.t1.bod10\n"
        "random 0 0\n"
        "tap Fbtn_mc.F_btn1\n"
        "frames 1\n"
        "expect root.holes 2\n"
        "print hole 0\n"
        "print hole 1\n"
        "jump elsewhere\n"
        "expect hole 0 null\n"
        "expect root.holes 2\n";
    ASSERT_EQ(h.run(script), 0) << h.err.str();
    std::istringstream lines(h.out.str());
    std::string first, second;
    std::getline(lines, first);
    std::getline(lines, second);
    const auto a = nlohmann::json::parse(first), b = nlohmann::json::parse(second);
    EXPECT_EQ(a["parent"], "mc_rangeScene");
    EXPECT_EQ(b["parent"], "mc_rangeScene2");
    for (const auto& hole : {a, b}) {
        EXPECT_NEAR(hole["x"].get<double>(), 1000, 0.2);
        EXPECT_NEAR(hole["y"].get<double>(), 800, 0.2);
        EXPECT_DOUBLE_EQ(hole["width"].get<double>(), 7);
        EXPECT_DOUBLE_EQ(hole["height"].get<double>(), 7);
    }
}

TEST(RangeCommands, BadLinesAndImpossibleRequestsAreNamed) {
    struct Case {
        const char* script;
        int status;
        const char* says;
    } cases[] = {
        {"aim-into\n", 2, "\"aim-into\" takes 1 argument"},
        {"print hole\n", 2, "expected \"hole N\""},
        {"print hole -1\n", 2, "expected a hole number from 0, got \"-1\""},
        {"print hole 0\n", 1, "no hole 0: root.holes has 0"},
        {"aim-into mcPlayer\n", 1, "\"mcPlayer\" has no point that takes a hit"},
        {"aim-at\n", 2, "\"aim-at\" takes 1 argument"},
        {"aim-at nowhere\n", 1, "no object \"nowhere\" on this screen"},
        {"aim-into nowhere\n", 1, "no object \"nowhere\" on this screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Harness h;
        EXPECT_EQ(h.run(c.script), c.status);
        EXPECT_NE(h.err.str().find(c.says), std::string::npos) << h.err.str();
    }
}

}  // namespace
}  // namespace tenring
