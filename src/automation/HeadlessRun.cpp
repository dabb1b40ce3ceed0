#include "automation/HeadlessRun.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "ads/AdUnits.h"
#include "automation/JunitReport.h"
#include "automation/Runner.h"
#include "automation/WatchCommands.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "engine/Settings.h"
#include "engine/SoundFileLength.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/sqlite/SqliteStore.h"
#include "shell/Game.h"

namespace tenring {

std::function<double(const std::string&)> shippedSoundLengths(const std::string& folder,
                                                              const AssetFiles& files) {
    return [folder, &files](const std::string& name) {
        return soundFileLengthMs(soundFilePath(folder, name, files), files);
    };
}

int runHeadless(const HeadlessOptions& o, std::ostream& out, std::ostream& err) {
    std::string text;
    std::string fileName = o.script;
    if (o.script == "-") {
        std::stringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
    } else if (!o.script.empty()) {
        std::ifstream in(o.script, std::ios::binary);
        if (!in) {
            err << o.script << ": cannot open the script" << std::endl;
            return 2;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }

    // The report's file is opened before anything runs: a path that cannot be written is a bad
    // command line, and a report left by an earlier run is never read as this run's.
    std::ofstream junit;
    if (!o.junitFile.empty()) {
        junit.open(o.junitFile, std::ios::binary | std::ios::trunc);
        if (!junit) {
            err << o.junitFile << ": cannot write the JUnit report" << std::endl;
            return 2;
        }
    }
    auto report = [&](int status, const std::vector<Runner::Outcome>& outcomes) {
        if (!junit.is_open()) return status;
        junit << junitXml(fileName, outcomes);
        junit.close();
        if (junit) return status;
        err << o.junitFile << ": cannot write the JUnit report" << std::endl;
        return std::max(status, 1);
    };
    // A layout that stops the game is one more error of the report, after what ran.
    auto layoutFault = [&](const LayoutError& e, std::vector<Runner::Outcome> outcomes) {
        err << e.what() << std::endl;
        outcomes.push_back({0, {}, "layouts", Runner::Outcome::Kind::Error, e.what()});
        return report(2, outcomes);
    };

    Engine engine(o.seed);
    const AssetFiles& files = o.files ? *o.files : AssetFiles::plain();
    HeadlessSound sound(engine, shippedSoundLengths(o.soundFolder, files));
    HeadlessVibration vibration(true);
    // The save: --store FILE, or a fresh temporary store deleted when the run ends.
    std::unique_ptr<SqliteStoreOpener> stores =
        o.storeFile.empty() ? SqliteStoreOpener::temporary(engine.log())
                            : SqliteStoreOpener::atFile(o.storeFile, engine.log());
    stores->setNotice(
        [&err](const std::string& message) { err << "tenring: " << message << std::endl; });
    // Waiting saves retry on real time: a headless run's game clock may race far ahead of it.
    engine.addEventSource([s = stores.get()](double) { s->onFrame(SqliteStoreOpener::realMs()); });
    HeadlessAds adsSdk(engine, ads::unitName);
    engine.services().sound = &sound;
    engine.services().vibration = &vibration;
    engine.services().stores = stores.get();
    engine.services().ads = &adsSdk;
    // The player's settings only when a file is named: a scenario never reads the player's own.
    Settings settings = o.settingsFile.empty() ? Settings() : Settings(o.settingsFile);
    if (!settings.problem().empty())
        err << "tenring: " << settings.problem() << "; the default settings hold" << std::endl;
    if (o.leftHanded) settings.startLeftHanded(true);
    engine.services().settings = &settings;

    // A layout that cannot be read, at start or on entering a screen, ends the run; what was
    // saved is in the store, closed as the run returns.
    std::unique_ptr<Game> game;
    try {
        game = std::make_unique<Game>(engine, o.layouts, registerEveryScreen, files);
        game->start();
    } catch (const LayoutError& e) {
        return layoutFault(e, {});
    }

    RunnerContext ctx;
    ctx.game = game.get();
    ctx.sound = &sound;
    ctx.vibration = &vibration;
    ctx.ads = &adsSdk;
    ctx.store = &stores->open("game");
    if (o.screenshot)
        ctx.screenshot = [&o, &engine](const std::string& file, std::string& error) {
            return o.screenshot(engine.stage(), file, error);
        };
    if (o.tick) ctx.tick = [&o, &engine] { return o.tick(engine); };
    Runner runner(ctx, out, err);
    runner.setKeepGoing(o.keepGoing);
    addWatchCommands(runner, *game, {o.layouts, o.soundFolder, &files}, o.screenshot);
    int status = 0;
    try {
        status = runner.run(text, fileName);
        if (o.atEnd) o.atEnd(engine);
    } catch (const LayoutError& e) {
        return layoutFault(e, runner.outcomes());
    }
    return report(status, runner.outcomes());
}

}  // namespace tenring
