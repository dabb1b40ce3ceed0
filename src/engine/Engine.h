#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AbsentLog.h"
#include "engine/DebugLog.h"
#include "engine/DisplayObject.h"
#include "engine/InputDispatcher.h"
#include "engine/Random.h"
#include "engine/Timeline.h"
#include "engine/Timers.h"
#include "engine/Tween.h"

namespace tenring {

class Sound;
class Vibration;
class StoreOpener;
class AdsSdk;
class Settings;

constexpr int kFramesPerSecond = 60;
constexpr double kFrameMs = 1000.0 / kFramesPerSecond;

// The device services a run uses; the backend fills them in.
struct Services {
    Sound* sound = nullptr;
    Vibration* vibration = nullptr;  // null: vibration unsupported
    StoreOpener* stores = nullptr;
    AdsSdk* ads = nullptr;
    Settings* settings = nullptr;  // the player's settings file; null: none
};

// Code actions bound to a symbol's class name and a frame number.
using FrameCallback = std::function<void(DisplayObject& owner)>;

// The fixed-step frame loop and the engine state around the display tree. One tick:
//   1. deliver queued events one at a time (input, due timer ticks, ads, app notifications, sound)
//   2. run the frame tasks
//   3. advance every playing timeline one frame, running the actions of the frames reached
//   4. advance tweens by one frame's time
// Each handler of step 1, and steps 2-4 together, are one save step: their writes are committed
// together as it ends (StoreOpener::beginStep).
class Engine : public TimelineHost {
  public:
    explicit Engine(uint64_t seed = 1);

    DisplayObject& stage() { return *stage_; }
    // Drawn over the stage by the window, outside the stage's tree: nothing in it is hit or
    // found by a path (the focus ring).
    DisplayObject& above() { return *above_; }
    InputDispatcher& input() { return input_; }
    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    DebugLog& log() { return log_; }
    // Objects the game looked for on a screen that does not show them.
    AbsentLog& absent() { return absent_; }
    Random& random() { return random_; }
    Services& services() { return services_; }

    double nowMs() const { return double(frame_) * kFrameMs; }
    uint64_t frame() const { return frame_; }

    // Queues an event for step 1 of the next tick (or delivers it now when the loop is between
    // frames and asked to flush).
    void post(std::function<void()> event) { events_.push_back(std::move(event)); }
    // Delivers an event at once, between steps, as a script's commands are: what it saves is
    // committed as it ends. A play whose input comes this way replays step for step.
    void deliverNow(const std::function<void()>& event);
    void deliverEvents();
    void tick();

    // Step 2 of every tick: set by the shell.
    void setFrameTasks(std::function<void()> run) { frameTasks_ = std::move(run); }

    // Called at every tick's event step so backends can post their events (sound completions).
    void addEventSource(std::function<void(double nowMs)> source) {
        sources_.push_back(std::move(source));
    }

    void bindFrameAction(const std::string& className, int frame, std::string name,
                         FrameCallback fn);

    // TimelineHost
    void playSound(const std::string& name) override;
    void runCodeActions(DisplayObject& owner, int frame) override;
    void timelinePlays(Timeline& t) override;

  private:
    // A timeline that played at some point since it was last seen stopped.
    struct Playing {
        std::weak_ptr<DisplayObject> owner;
        Timeline* timeline;
        bool onStage = false;
        std::vector<size_t> place;  // child indices from the stage down: the tree's order
    };
    void advanceTimelines();
    void orderPlaying();

    std::shared_ptr<DisplayObject> stage_;
    std::shared_ptr<DisplayObject> above_ = std::make_shared<DisplayObject>("above");
    InputDispatcher input_;
    Timers timers_;
    Tweens tweens_;
    DebugLog log_;
    AbsentLog absent_;
    Random random_;
    Services services_;
    std::deque<std::function<void()>> events_;
    std::function<void()> frameTasks_;
    std::vector<std::function<void(double)>> sources_;
    std::map<std::string, std::map<int, NamedList<FrameCallback>>> frameActions_;
    std::vector<Playing> playing_;
    std::vector<std::weak_ptr<DisplayObject>> advancing_;
    uint64_t orderedAt_ = 0;  // the tree's structure count when playing_ was put in order
    bool reorder_ = false;
    bool rescan_ = false;  // a timeline of an object outside any shared pointer started
    uint64_t frame_ = 0;
};

}  // namespace tenring
