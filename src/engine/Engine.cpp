#include "engine/Engine.h"

#include <algorithm>

#include "engine/Absent.h"
#include "engine/KeyValueStore.h"
#include "engine/Sound.h"

namespace tenring {

Engine::Engine(uint64_t seed)
    : stage_(std::make_shared<DisplayObject>("stage")), input_(*stage_), random_(seed) {}

void Engine::deliverEvents() {
    for (auto& source : sources_) source(nowMs());
    timers_.collectDue(nowMs(), [this](std::function<void()> e) { post(std::move(e)); });
    // Events posted by a handler wait for the next tick, so one burst cannot starve the frame.
    const size_t count = events_.size();
    for (size_t i = 0; i < count && !events_.empty(); ++i) {
        auto e = std::move(events_.front());
        events_.pop_front();
        SaveStep step(services_.stores);  // what one handler saves is committed as it ends
        runGuarded(e);
    }
}

void Engine::deliverNow(const std::function<void()>& event) {
    SaveStep step(services_.stores);
    runGuarded(event);
}

void Engine::tick() {
    ++frame_;
    deliverEvents();
    // What the frame's tasks and animation actions save is committed once, as the frame ends.
    SaveStep step(services_.stores);
    if (frameTasks_) frameTasks_();
    advanceTimelines();
    tweens_.advance(kFrameMs / 1000.0);
}

void Engine::timelinePlays(Timeline& t) {
    if (t.listed()) return;
    std::weak_ptr<DisplayObject> owner = t.owner().weak_from_this();
    if (owner.expired()) {
        rescan_ = true;  // found by a walk once it is part of a tree
        return;
    }
    t.setListed(true);
    playing_.push_back({std::move(owner), &t, false, {}});
    reorder_ = true;
}

// The playing timelines of objects on the stage advance in the tree's order (parents before
// children, then children in order), each once; what plays when the step begins is what advances,
// so a timeline started by a frame's action first moves on the next tick.
void Engine::advanceTimelines() {
    if (rescan_) {
        rescan_ = false;
        forEachInTree(*stage_, [&](DisplayObject& o) {
            if (o.timeline && o.timeline->playing()) timelinePlays(*o.timeline);
        });
    }
    std::erase_if(playing_, [](const Playing& p) {
        auto o = p.owner.lock();
        if (!o || o->timeline.get() != p.timeline) return true;  // gone, or a new timeline
        if (p.timeline->playing()) return false;
        p.timeline->setListed(false);
        return true;
    });
    if (reorder_ || orderedAt_ != DisplayChanges::structure()) orderPlaying();
    advancing_.clear();
    for (const Playing& p : playing_)
        if (p.onStage) advancing_.push_back(p.owner);
    for (auto& w : advancing_)
        if (auto o = w.lock(); o && o->timeline) o->timeline->advance();
}

void Engine::orderPlaying() {
    for (Playing& p : playing_) {
        p.place.clear();
        const DisplayObject* o = &p.timeline->owner();
        for (; o->parent(); o = o->parent()) p.place.push_back(o->parent()->indexOf(o));
        p.onStage = o == stage_.get();
        std::reverse(p.place.begin(), p.place.end());
    }
    std::stable_sort(playing_.begin(), playing_.end(),
                     [](const Playing& a, const Playing& b) { return a.place < b.place; });
    orderedAt_ = DisplayChanges::structure();
    reorder_ = false;
}

void Engine::bindFrameAction(const std::string& className, int frame, std::string name,
                             FrameCallback fn) {
    frameActions_[className][frame].add(std::move(name), std::move(fn));
}

void Engine::playSound(const std::string& name) {
    // Nothing asks about the channel of a sound the art plays.
    if (services_.sound) services_.sound->release(services_.sound->play(name, 0, 0));
}

void Engine::runCodeActions(DisplayObject& owner, int frame) {
    if (owner.className.empty()) return;
    auto cls = frameActions_.find(owner.className);
    if (cls == frameActions_.end()) return;
    auto fr = cls->second.find(frame);
    if (fr == cls->second.end()) return;
    auto hold = owner.shared_from_this();
    fr->second.forEach(
        [&](const std::string&, const FrameCallback& fn) { runGuarded([&] { fn(owner); }); });
}

}  // namespace tenring
