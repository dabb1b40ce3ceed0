/*
 * Runs one frame as a fixed sequence: waiting events and due timers, then the frame tasks, the
 * timelines and last the tweens. Frame actions are kept by class name and frame number, and
 * runCodeActions looks them up for an object and calls them under runGuarded, as the events are.
 */
#include "platform/Engine.h"

#include "platform/Absent.h"
#include "platform/Sound.h"

namespace tenring {

Engine::Engine(uint64_t seed)
    : stage_(std::make_shared<DisplayObject>("stage")), input_(*stage_), random_(seed) {}

void Engine::deliverEvents() {
    for (auto& source : sources_) source(nowMs());
    // Due timers join the queue before its length is taken below, so they can still run in this
    // tick, behind the events already waiting.
    timers_.collectDue(nowMs(), [this](std::function<void()> e) { post(std::move(e)); });
    // Events posted by a handler wait for the next tick, so one burst cannot starve the frame.
    const size_t count = events_.size();
    for (size_t i = 0; i < count && !events_.empty(); ++i) {
        auto e = std::move(events_.front());
        events_.pop_front();
        runGuarded(e);
    }
}

void Engine::tick() {
    ++frame_;
    deliverEvents();
    if (frameTasks_) frameTasks_();
    advanceTimelines();
    tweens_.advance(kFrameMs / 1000.0);
}

void Engine::advanceTimelines() {
    // Weak pointers are gathered first because advancing a timeline may change the tree; an object
    // destroyed meanwhile is skipped.
    std::vector<std::weak_ptr<DisplayObject>> playing;
    forEachInTree(*stage_, [&](DisplayObject& o) {
        if (o.timeline && o.timeline->playing()) playing.push_back(o.weak_from_this());
    });
    for (auto& w : playing)
        if (auto o = w.lock(); o && o->timeline) o->timeline->advance();
}

void Engine::bindFrameAction(const std::string& className, int frame, std::string name,
                             FrameCallback fn) {
    frameActions_[className][frame].add(std::move(name), std::move(fn));
}

void Engine::playSound(const std::string& name) {
    if (services_.sound) services_.sound->play(name, 0, 0);
}

void Engine::runCodeActions(DisplayObject& owner, int frame) {
    if (owner.className.empty()) return;
    auto cls = frameActions_.find(owner.className);
    if (cls == frameActions_.end()) return;
    auto fr = cls->second.find(frame);
    if (fr == cls->second.end()) return;
    // Keeps the owner alive until the last callback returns, even if one of them drops it from the
    // tree.
    auto hold = owner.shared_from_this();
    fr->second.forEach(
        [&](const std::string&, const FrameCallback& fn) { runGuarded([&] { fn(owner); }); });
}

}  // namespace tenring
