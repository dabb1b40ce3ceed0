#pragma once
// The shipped game on the headless services with the store in memory, driven by scripts.
#include <memory>
#include <sstream>
#include <string>

#include "ads/AdUnits.h"
#include "automation/Runner.h"
#include "engine/Engine.h"
#include "engine/Sound.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/MemoryStore.h"
#include "shell/Game.h"

namespace tenring::test {

struct ShippedGame {
    Engine engine{1};
    HeadlessVibration vibration;
    MemoryStoreOpener stores;
    HeadlessAds ads{engine, ads::unitName};
    std::unique_ptr<Game> game;
    std::ostringstream out, err;

    // Loads the shipped layouts and enters the launch screen, with this sound device.
    void start(Sound& sound) {
        engine.services().sound = &sound;
        engine.services().vibration = &vibration;
        engine.services().stores = &stores;
        engine.services().ads = &ads;
        game = std::make_unique<Game>(engine, std::string(TENRING_ASSET_DIR) + "/layouts",
                                      registerEveryScreen);
        game->start();
    }
    GameRoot& root() { return game->root(); }
    // Runs a script on the game as it stands; its faults go to `err`.
    int run(const std::string& script) {
        RunnerContext ctx;
        ctx.game = game.get();
        ctx.sound = dynamic_cast<HeadlessSound*>(engine.services().sound);
        ctx.vibration = &vibration;
        ctx.ads = &ads;
        ctx.store = &stores.open("game");
        return Runner(ctx, out, err).run(script, "game.txt");
    }
};

}  // namespace tenring::test
