// A play in the window, driven through SDL's own event queue, recorded as a script and replayed
// headless: the replay ends with the same save, the same frame and the same state of the run.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "ads/AdUnits.h"
#include "automation/HeadlessRun.h"
#include "automation/ScriptRecorder.h"
#include "engine/AssetFiles.h"
#include "engine/Engine.h"
#include "game/Registry.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlScreenshot.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/simulated/SimulatedAdNetwork.h"
#include "platform/sqlite/SqliteStore.h"
#include "shell/Game.h"

namespace tenring {
namespace {

const std::string kLayouts = std::string(TENRING_ASSET_DIR) + "/layouts";

// What a player does next, seen from the screen: each step pushes SDL events and says how many
// game steps to wait before the next one, or keeps at it (returns -1) until it is done.
using Step = std::function<int(GameRoot& root)>;

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

SDL_Event mouse(Uint32 type, Point p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = int(std::lround(p.x)), e.motion.y = int(std::lround(p.y));
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = int(std::lround(p.x)), e.button.y = int(std::lround(p.y));
    }
    return e;
}

SDL_Event finger(Uint32 type, Point p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 1;
    e.tfinger.x = float(p.x / kStageWidth), e.tfinger.y = float(p.y / kStageHeight);
    return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

Point centreOf(GameRoot& root, const std::string& path) {
    const DisplayObject* o = root.find(path);
    EXPECT_TRUE(o) << path << " on " << root.screenLabel();
    return o ? o->stageBounds().centre() : Point{};
}

// The mouse moves onto the object and clicks it.
Step click(std::string path, int wait = 30) {
    return [path, wait](GameRoot& root) {
        const Point p = centreOf(root, path);
        push(mouse(SDL_MOUSEMOTION, p));
        push(mouse(SDL_MOUSEBUTTONDOWN, p));
        push(mouse(SDL_MOUSEBUTTONUP, p));
        return wait;
    };
}

Step pause(int ticks) {
    return [ticks](GameRoot&) { return ticks; };
}

Step events(std::vector<SDL_Event> list, int wait = 10) {
    return [list, wait](GameRoot&) {
        for (const SDL_Event& e : list) push(e);
        return wait;
    };
}

void tapFire(GameRoot& root) {
    const Point fire = centreOf(root, "Fbtn_mc.F_btn1");
    push(finger(SDL_FINGERDOWN, fire));
    push(finger(SDL_FINGERUP, fire));
}

// The arrow keys steer the crosshair onto the object (Shift once it is near), then a finger taps
// the fire button; after `patience` steps it fires wherever the aim stands.
Step shoot(std::string path, int patience = 240) {
    struct Held {
        bool left = false, right = false, up = false, down = false, fine = false;
    };
    auto held = std::make_shared<Held>();
    auto waited = std::make_shared<int>(0);
    return [=](GameRoot& root) {
        const DisplayObject* cross = root.find("player2");
        const DisplayObject* target = root.find(path);
        Held want;
        bool onTarget = !cross || !target || ++*waited > patience;
        if (!onTarget) {
            const Point c = cross->localToStage({0, 0});
            const Point t = target->stageBounds().centre();
            const double dx = t.x - c.x, dy = t.y - c.y;
            want.right = dx > 2, want.left = dx<-2, want.down = dy> 2, want.up = dy < -2;
            want.fine = std::hypot(dx, dy) < 40;
            onTarget = !(want.left || want.right || want.up || want.down);
        }
        const std::pair<bool Held::*, SDL_Keycode> keys[] = {{&Held::left, SDLK_LEFT},
                                                             {&Held::right, SDLK_RIGHT},
                                                             {&Held::up, SDLK_UP},
                                                             {&Held::down, SDLK_DOWN},
                                                             {&Held::fine, SDLK_LSHIFT}};
        for (const auto& [member, sym] : keys) {
            if (want.*member == held.get()->*member) continue;
            push(key(want.*member ? SDL_KEYDOWN : SDL_KEYUP, sym));
            held.get()->*member = want.*member;
        }
        if (!onTarget) return -1;
        *waited = 0;
        tapFire(root);
        return 40;
    };
}

// The arrow keys chase a flying object, and a finger taps the fire button the moment the
// crosshair lies inside its box; after `patience` steps it fires anyway.
Step chase(std::string path, int patience) {
    auto held = std::make_shared<std::array<bool, 4>>();
    auto waited = std::make_shared<int>(0);
    return [=](GameRoot& root) {
        const DisplayObject* cross = root.find("player2");
        const DisplayObject* target = root.find(path);
        std::array<bool, 4> want{};
        bool fire = !cross || !target || ++*waited > patience;
        if (!fire) {
            const Point c = cross->localToStage({0, 0});
            const Rect box = target->stageBounds();
            const Point t = box.centre();
            want = {t.x<c.x, t.x> c.x, t.y<c.y, t.y> c.y};
            fire = box.contains(c);
        }
        if (fire) want = {};
        const SDL_Keycode keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN};
        for (size_t i = 0; i < 4; ++i)
            if (want[i] != (*held)[i]) push(key(want[i] ? SDL_KEYDOWN : SDL_KEYUP, keys[i]));
        *held = want;
        if (!fire) return -1;
        *waited = 0;
        tapFire(root);
        return 20;
    };
}

// The window build's game on an offscreen window, recorded: the services a recording plays on,
// the simulated ad network, SDL's input and the window's loop.
struct RecordedWindowGame {
    test::ScratchFolder folder{"tenring-recording"};
    std::unique_ptr<SdlWindow> window;
    Engine engine{7};
    std::unique_ptr<SqliteStoreOpener> stores =
        SqliteStoreOpener::atFile(folder / "window.sqlite", engine.log());
    HeadlessSound sound{engine, shippedSoundLengths(TENRING_SOUND_DIR, AssetFiles::plain())};
    HeadlessVibration vibration{true};
    std::unique_ptr<Game> game;
    std::unique_ptr<SimulatedAdNetwork> ads;
    std::ofstream script;
    std::unique_ptr<ScriptRecorder> recorder;
    std::unique_ptr<SdlInput> input;
    SdlLifecycle lifecycle;

    // False when this machine has no offscreen video.
    bool open(const std::vector<std::pair<std::string, StoredValue>>& save) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlWindowOptions o;
        o.vsync = false;
        try {
            window = std::make_unique<SdlWindow>(o);
        } catch (const std::exception&) {
            return false;
        }
        KeyValueStore& store = stores->open("game");
        for (const auto& [k, v] : save) store.write(k, v);
        store.flush();
        engine.services().sound = &sound;
        engine.services().vibration = &vibration;
        engine.services().stores = stores.get();
        game = std::make_unique<Game>(engine, kLayouts, registerEveryScreen);
        ads = std::make_unique<SimulatedAdNetwork>(engine, game->root().overlayLayer(),
                                                   SimulatedAdNetwork::Settings{});
        engine.services().ads = ads.get();
        game->start();
        script.open(folder / "play.txt");
        recorder = std::make_unique<ScriptRecorder>(
            engine, script,
            ScriptRecorder::Hooks{[this] { return ads->rewardedVideoReady(); },
                                  [this] { return ads->shownAd() != nullptr; }});
        recorder->begin(7, store);
        ads->watchDeliveries([this](const AdEventInfo& info) { recorder->adEvent(info); });
        input =
            std::make_unique<SdlInput>(engine.input(), game->controls(),
                                       [this](std::function<void()> e) { engine.deliverNow(e); });
        input->noteInput([this](const std::string& line) { recorder->input(line); });
        return true;
    }

    // Plays the steps through the window's loop, then closes the window and ends the recording.
    void play(const std::vector<Step>& steps) {
        size_t next = 0;
        int wait = 1;
        auto player = [&] {
            if (--wait > 0) return;
            if (next == steps.size()) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                push(quit);
                wait = 1 << 30;
                return;
            }
            const int w = steps[next](game->root());
            if (w >= 0) ++next;
            wait = std::max(w, 1);
        };
        auto onEvent = [this](const SDL_Event& e) {
            if (auto active = lifecycle.translate(e)) {
                const bool on = *active;
                engine.deliverNow([this, on] {
                    recorder->app(on);
                    on ? game->root().activate() : game->root().deactivate();
                });
                return;
            }
            input->handle(e);
        };
        SdlRunLimits limits;
        limits.maxTicks = 20000;  // a stuck play ends the test instead of hanging it
        window->run(engine, onEvent, player, limits);
        recorder->end(game->root().screenLabel());
    }
};

// A stored value as a script's `store` line writes it, for the messages.
std::string stored(const std::string& key, const std::optional<StoredValue>& v) {
    return v ? ScriptRecorder::storeLine(key, *v) : "(none)";
}

struct RecordedPlay {
    const char* name;
    std::vector<std::pair<std::string, StoredValue>> save;  // the save the play starts from
    std::vector<Step> steps;
    const char* endsOn;  // the screen the play ends on
};

std::vector<Step> throughTheMenus(std::vector<Step> level, bool welcome = true) {
    std::vector<Step> s = {pause(20), click("play1")};
    if (welcome) s.push_back(click("welcome1"));
    s.push_back(click("stage1"));
    s.insert(s.end(), level.begin(), level.end());
    return s;
}

std::vector<RecordedPlay> plays() {
    std::vector<Step> paper = {click("kateg1"), click("start1", 60)};
    for (int shot = 0; shot < 10; ++shot) paper.push_back(shoot("mc_rangeScene.mc_in.t1.bod10"));
    // The finish panel back to the level select, where the interstitial covers the game until it
    // closes by itself; a tap on the covered game is the ad's. The app loses focus and gets it
    // back, and the pad moves the focus.
    paper.insert(paper.end(), {pause(200), click("finish1.menuF1", 60), click("start1", 20),
                               pause(330), events({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)}, 30),
                               events({windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)}, 30)});
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    SDL_Event padUp = pad;
    padUp.type = SDL_CONTROLLERBUTTONUP;
    paper.push_back(events({pad, padUp}, 20));

    std::vector<Step> drill = {click("kateg1"), click("start5", 60),
                               click("timebanner1.timestart1", 20)};
    for (int plate = 1; plate <= 7; ++plate)
        drill.push_back(shoot("mc_rangeScene.mc_in.t" + std::to_string(plate)));
    drill.push_back(pause(120));

    std::vector<Step> bottles = {click("bonusRange1"), click("start2", 60)};
    for (int throwing = 0; throwing < 6; ++throwing)
        bottles.push_back(chase("mc_rangeScene.in1.b" + std::to_string(1 + throwing % 2), 200));
    bottles.push_back(pause(200));

    // The drill opens from a bronze score on the level before it, in a save with coins.
    Record scores;
    for (int k = 1; k <= 10; ++k)
        scores.push_back({"score" + std::to_string(k),
                          k == 4 ? FieldValue(35.0) : FieldValue(std::string("0"))});
    return {
        {"PaperLevel", {}, throughTheMenus(paper), "kateg1"},
        {"PlateDrill",
         {{"levelU1", scores}, {"levelC1", Record{{"coin1", 120.0}}}},
         throughTheMenus(drill, false),
         "lev5"},
        {"BottleToss", {}, throughTheMenus(bottles), "lev2e"},
    };
}

void PrintTo(const RecordedPlay& p, std::ostream* out) {
    *out << p.name;
}

class WindowRecording : public ::testing::TestWithParam<RecordedPlay> {};

TEST_P(WindowRecording, ReplaysHeadlessToTheSameSaveFrameAndRun) {
    const RecordedPlay& p = GetParam();
    RecordedWindowGame window;
    if (!window.open(p.save)) GTEST_SKIP() << "no offscreen window";
    window.play(p.steps);
    GameRoot& root = window.game->root();
    ASSERT_EQ(root.screenLabel(), p.endsOn);

    // The run's state and its last frame, checked by the replay itself.
    SdlScreenshot shots;
    std::string error;
    ASSERT_TRUE(
        shots.capture(window.engine.stage(), (window.folder / "window.png").string(), error))
        << error;
    window.script << "expect root.cpuScore " << root.field("cpuScore").dump() << "\n"
                  << "expect root.holes " << root.field("holes").dump() << "\n"
                  << "screenshot " << (window.folder / "replay.png").string() << "\n";
    window.script.close();
    const std::string recorded = test::fileBytes(window.folder / "play.txt");
    for (const char* said : {"\nseed 7\n", "\nmouse-move ", "\ndown ", "\nad received "})
        EXPECT_NE(recorded.find(said), std::string::npos) << said << " in\n" << recorded;

    HeadlessOptions o;
    o.seed = 99;  // the script's own seed holds
    o.storeFile = (window.folder / "replay.sqlite").string();
    o.script = (window.folder / "play.txt").string();
    o.layouts = kLayouts;
    o.soundFolder = TENRING_SOUND_DIR;
    o.screenshot = [&shots](DisplayObject& stage, const std::string& file, std::string& e) {
        return shots.capture(stage, file, e);
    };
    std::ostringstream out, err;
    EXPECT_EQ(runHeadless(o, out, err), 0) << err.str() << "\n" << recorded;

    KeyValueStore& played = window.stores->open("game");
    auto replayed = SqliteStoreOpener::atFile(o.storeFile, window.engine.log());
    KeyValueStore& again = replayed->open("game");
    ASSERT_EQ(again.keys(), played.keys());
    for (const std::string& k : played.keys())
        EXPECT_TRUE(again.readKept(k) == played.readKept(k))
            << "played   " << stored(k, played.readKept(k)) << "\nreplayed "
            << stored(k, again.readKept(k));
    EXPECT_TRUE(test::fileBytes(window.folder / "window.png") ==
                test::fileBytes(window.folder / "replay.png"))
        << "the last frames differ";
}

INSTANTIATE_TEST_SUITE_P(Plays, WindowRecording, ::testing::ValuesIn(plays()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tenring
