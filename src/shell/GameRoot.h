#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/BestPlay.h"
#include "engine/DeviceControls.h"
#include "engine/DisplayObject.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Layout.h"
#include "engine/Sound.h"
#include "profile/SavedRecords.h"
#include "shell/TaskList.h"
#include "shell/TaskRules.h"

namespace tenring {

// The one root object of a run: the current screen and its objects, the frame tasks, the shared
// controls, and every field of game state.
class GameRoot {
  public:
    using EntryAction = std::function<void()>;
    static constexpr const char* kLaunch = "launch";

    GameRoot(Engine& engine, const LayoutLibrary& layouts);
    GameRoot(const GameRoot&) = delete;
    GameRoot& operator=(const GameRoot&) = delete;

    Engine& engine;
    const LayoutLibrary& layouts;
    TaskList tasks;
    // What each kind of screen adds to and removes from `tasks`, filled by the game.
    TaskRules taskRules;
    // What the keys and a pad do on the screen shown now, told by the game.
    std::function<ControlPlan()> controlPlan;
    // Runs on a screen's new objects before its entry action (the left-handed layout); may be empty.
    std::function<void(DisplayObject& screen)> afterLayout;

    // --- screens ---
    void registerScreen(const std::string& label, EntryAction entry);
    bool hasScreen(const std::string& label) const { return screens_.count(label) != 0; }
    // Discards the current screen's own objects (and their handlers), makes the target's and runs
    // its entry action; the caller goes on afterwards. "launch" names the first screen.
    void jump(const std::string& label);
    // The current screen's label; empty on the launch screen.
    const std::string& screenLabel() const { return label_; }
    // The screens the player may go to next from a screen, as the game's rooms tell it.
    std::function<std::vector<std::string>(const std::string& from)> screensAhead;
    // A screen's layout built aside and never shown (no timeline of it plays, nothing shown looks
    // changed): what its first frame would draw, for a window to make its texts' pictures ahead.
    std::shared_ptr<DisplayObject> makeScreen(const std::string& label) const;
    // Sets on a screen made aside what its entry action sets that does not hang on the play (a
    // level's masks), so that it draws as its first frame will; changes nothing else. May be
    // empty.
    std::function<void(const std::string& label, DisplayObject& screen)> dressAhead;
    bool onLaunch() const { return label_.empty() && entered_; }

    // --- objects ---
    // A named object of the current screen (or a shared control it shows), by dotted path.
    DisplayObject* find(std::string_view path) const;
    // As find, but throws Absent when the current screen does not show it.
    DisplayObject& obj(std::string_view path) const;
    // As obj, for a step that stops at a miss by returning: null when absent, the miss noted as
    // obj notes it, nothing thrown.
    DisplayObject* need(std::string_view path) const;
    std::shared_ptr<DisplayObject> objPtr(std::string_view path) const;
    DisplayObject& overlayLayer() { return *overlay_; }
    // A control that outlives screens, made once from a symbol; shown on the screens that list it.
    void addShared(const std::string& name, const std::string& symbol);
    DisplayObject* shared(const std::string& name) const;

    // --- named pieces ---
    // Frame tasks and handlers are defined once by name; screens add, wire and remove them by name.
    void defineTask(const std::string& name, FrameTask task);
    // A task whose first step looks up `needs`: on a screen without it the task stops before it
    // starts, at the cost of that one lookup (a frame task runs every frame, on every screen that
    // lists it).
    void defineTask(const std::string& name, std::string needs, FrameTask task);
    void defineHandler(const std::string& name, Handler handler);
    void addTask(const std::string& name);  // adding a registered task changes nothing
    void removeTask(const std::string& name) { tasks.remove(name); }
    const Handler& handler(const std::string& name) const;
    void wire(std::string_view path, PointerEvent e, const std::string& name);
    // Wires each control's click to its handler, in order.
    void wireClicks(std::initializer_list<std::pair<std::string_view, const char*>> controls);
    void addStageDown(const std::string& name) { addStageDown(name, handler(name)); }

    // --- wiring ---
    void wire(std::string_view path, PointerEvent e, const std::string& name, Handler h);
    void unwire(std::string_view path, PointerEvent e, const std::string& name);
    // The stage-level pointer-down handlers (`Down`).
    void addStageDown(const std::string& name, Handler h) {
        engine.input().stageDown().add(name, std::move(h));
    }
    void removeStageDown(const std::string& name) { engine.input().stageDown().remove(name); }

    // --- app notifications ---
    using AppHandler = std::function<void()>;
    NamedList<AppHandler> onDeactivate, onActivate;
    void deactivate();
    void activate();

    // --- state ---
    uint32_t cpuScore = 0;
    // The points a ring gave the shot that is not yet resolved, for the value shown where it
    // landed; kept nowhere else.
    std::optional<uint32_t> shotPoints;
    double resumeTime = 0;
    std::string mySound13 = "menumusic1";
    ChannelId channel2 = 0;
    std::string mybacksound1 = "zvukovi1";
    ChannelId channel = 0;
    bool vibe = false;  // the vibration handle exists
    double _startX = 0, _startY = 0;
    double _tension = 0.5, _xSpeed = 0;
    bool _isDragging = false;
    int32_t _angle = 0;
    double num_speed = 1, num_speed2 = 1.5;
    int32_t _radius = 0, _speedSensX = 0, _speedSensY = 0;
    // Every hole decal made in the run; a left screen's decals go with it, their entries stay.
    std::vector<std::weak_ptr<DisplayObject>> holes;
    uint32_t statsB = 0, statsS = 0, statsG = 0;
    // Each category's completion tally, at its index: as its select screen counts it
    // (`statsCompleted1` ...) and as the category select does (`statsCompleted1a` ...). The
    // screens that fill them size them and expose each slot by its name.
    std::vector<uint32_t> statsCompleted, statsCompletedA;
    std::optional<double> timerCount2;
    // The 100 ms clock of a timed screen's `timer1`, while that screen is shown.
    std::optional<TimerId> drillTimer;
    // The drill clock's count in ms (the clock's `timerCount`), 0 on each drill entry.
    int32_t timerCount = 0;
    // The label of the level screen whose entry said it runs against the clock; empty otherwise.
    std::string timedScreen;
    // The play of the level shown now, kept in the save's history when it ends or is left; the
    // game time it began; the play last ended or left, with the id the history gave it (0: not
    // kept), until the next play begins.
    std::optional<PlayRecord> playInProgress;
    double playStartMs = 0;
    std::optional<PlayRecord> lastPlay;
    // What replays the play of the level shown now, gathered from the level's entry (the game
    // step `captureFrom`) to its end; kept with the play when it sets a best.
    std::optional<BestPlay> capture;
    uint64_t captureFrom = 0;
    // An input as it reaches the game, in the script runner's words: kept in the capture.
    void noteInput(const std::string& line) {
        if (capture) capture->input.push_back({engine.frame() - captureFrom, line});
    }
    // Shows the level's kept best play in a game of its own and comes back to this screen as it
    // was; set by the backend (null: its controls do nothing). `offersWatch` false: a backend
    // that cannot show one (a browser's page, whose loop cannot wait inside a step) shows no
    // controls for it.
    std::function<void(const std::string& level)> watchBest;
    bool offersWatch = true;
    // Run by every jump before the shown screen's objects go (the game keeps a left play).
    std::function<void()> leavingScreen;

    // --- the save ---
    // The store "game", opened on the first main-menu entry (later openings give the same store).
    KeyValueStore& openStore();
    KeyValueStore* store() const { return store_; }
    // The in-memory copies of the records (empty until the main menu loads them).
    SavedRecords saved;

    // A field by its documented name as JSON (null for an unknown name's absence is the caller's
    // business: `hasField` tells).
    bool hasField(const std::string& name) const;
    nlohmann::json field(const std::string& name) const;
    // Further fields that other rooms expose to the automation runner.
    void exposeField(const std::string& name, std::function<nlohmann::json()> get);

  private:
    std::map<std::string, EntryAction> screens_;
    std::map<std::string, FrameTask> taskDefs_;
    std::map<std::string, Handler> handlerDefs_;
    KeyValueStore* store_ = nullptr;
    std::string label_;
    bool entered_ = false;
    std::shared_ptr<DisplayObject> screen_, sharedLayer_, overlay_;
    std::map<std::string, std::shared_ptr<DisplayObject>> shared_;
    std::map<std::string, std::function<nlohmann::json()>> extraFields_;
};

}  // namespace tenring
