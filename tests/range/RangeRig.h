/*
 * Sets up a game root on in-memory services, then gives tests short cuts to aim, place a shot, tap
 * fire or run a task. The constructor fills the services and layouts before building the root,
 * then saves records and jumps to the range. The helpers all act on that one root, so a test
 * usually aims first, places the shot next and runs a resolver last.
 */
#pragma once
// A range screen of the fixture layout with the shot pieces defined, on the headless services.
#include <memory>
#include <string>

#include "catalogue/Content.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "levels/ResultTasks.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/MemoryStore.h"
#include "range/Aim.h"
#include "shell/GameRoot.h"

namespace tenring::test {

inline const std::string kRangeFixture =
    std::string(TENRING_TEST_FIXTURES) + "/layouts-range/range.json";

struct RangeRig {
    Engine engine{1};
    HeadlessSound sound{engine, [](const std::string&) { return 0.0; }};
    HeadlessVibration vibration;
    MemoryStoreOpener stores;
    LayoutLibrary layouts;
    // Declared last, so it is destroyed first, while the engine, services and layouts it was built
    // on still exist.
    std::unique_ptr<GameRoot> root;

    RangeRig() {
        engine.services().sound = &sound;
        engine.services().vibration = &vibration;
        engine.services().stores = &stores;
        layouts.loadFile(kRangeFixture);
        layouts.resolve();
        root = std::make_unique<GameRoot>(engine, layouts);
        defineAimPieces(*root);
        root->saved.useSchema(gameContent().records());
        defineShotPieces(*root, gameContent().weaponSounds());
        defineResultTasks(*root);
        // Both screens have empty entry functions, so a test wires its own handlers and adds its
        // own tasks.
        for (const char* label : {"range", "elsewhere"}) root->registerScreen(label, [] {});
        root->vibe = true;
        // equip1 is text while the other two are numbers, so code reading these fields meets both
        // kinds.
        root->saved.copy("savedSNEquip") =
            Record{{"equip1", "1"}, {"equip2", 2.0}, {"equip3", 3.0}};
        root->saved.copy("savedSNoption") = Record{{"vibra1", 50.0}};
        root->saved.copy("savedSNstats") = Record{{"SF1", 0.0}, {"SM1", 0.0}};
        root->saved.copy("savedSNCoin") = Record{{"coin1", 100.0}};
        root->saved.copy("savedSN") = Record{{"score1", "0"}, {"score2", 44.0}, {"score5", "0"}};
        root->saved.copy("savedMEDAL") = Record{{"medal1", "none"}, {"money1", 0.0}};
        root->jump("range");
    }
    KeyValueStore& store() { return stores.open("game"); }
    MemoryStore& memoryStore() { return static_cast<MemoryStore&>(store()); }
    DisplayObject& obj(const std::string& path) { return root->obj(path); }
    // Puts the crosshair on a scene point by moving the aim, the scene drawn under it by the parallax.
    void aimAtScenePoint(double sx, double sy) {
        DisplayObject& aim = obj("mcPlayer");
        DisplayObject& scene = obj("mc_rangeScene");
        auto draw = [&] {
            const Point at = range::parallaxOf({aim.x, aim.y}, root->num_speed);
            scene.x = at.x;
            scene.y = at.y;
        };
        // The scene must match the current aim before localToStage measures it; a stale position
        // would give a wrong move.
        draw();
        // With a divisor of 1 and the crosshair at (667, 506), scene point (1000, 800) gives the
        // aim (333, 294) and draws the scene at (-333, -294).
        const Point moved = range::aimOnto({aim.x, aim.y}, obj("player2").localToStage({0, 0}),
                                           scene.localToStage({sx, sy}), root->num_speed);
        aim.x = moved.x;
        aim.y = moved.y;
        draw();
    }
    // A shot point straight onto a stage point, as a fire handler would leave it.
    void shotAt(double x, double y) {
        obj("Bullet").x = x;
        obj("Bullet").y = y;
    }
    // No tick runs here, so two calls in a row land in the same frame.
    void tapFire() {
        const Point c = obj("Fbtn_mc.F_btn1").stageBounds().centre();
        engine.input().pointerDown(c.x, c.y);
        engine.input().pointerUp(c.x, c.y);
    }
    void runTask(const std::string& name) {
        root->addTask(name);
        // Runs the task list directly instead of ticking the engine, and any other task already
        // added runs too.
        root->tasks.run();
        root->removeTask(name);
    }
};

}  // namespace tenring::test
