/*
 * Moves one object's timeline between frames. Jumps and advance() meet in arrive(), which sets the
 * frame, poses the children, runs the data actions and then the host's code actions. Actions can
 * jump on the same timeline, so arrive() can nest and checks that it is still on its own frame
 * before going on. The definition is shared and read-only; the frame and the playing flag belong
 * to the instance.
 */
#include "engine/Timeline.h"

#include <algorithm>

#include "engine/Absent.h"
#include "engine/DisplayObject.h"

namespace tenring {

// Autoplay only sets the flag and tells the host; frame 1 is posed and its actions run when
// enterCurrentFrame() is called.
Timeline::Timeline(DisplayObject& owner, std::shared_ptr<const TimelineDef> def, TimelineHost* host)
    : owner_(owner), def_(std::move(def)), host_(host) {
    if (def_->autoplay) setPlaying(true);
}

void Timeline::setPlaying(bool on) {
    // The host hears only of a change from stopped to playing, so repeated play() calls do not
    // announce the timeline again.
    const bool starts = on && !playing_;
    playing_ = on;
    if (starts && host_) host_->timelinePlays(*this);
}

std::string Timeline::currentLabel() const {
    std::string best;
    int bestFrame = 0;
    for (const auto& [name, frame] : def_->labels)
        if (frame <= current_ && frame > bestFrame) best = name, bestFrame = frame;
    return best;
}

std::optional<int> Timeline::frameOfLabel(const std::string& label) const {
    auto it = def_->labels.find(label);
    if (it == def_->labels.end()) return std::nullopt;
    return it->second;
}

void Timeline::gotoAndPlay(int frame) {
    // Set before arriving, so that a HoldAction on the target frame can still stop the timeline.
    setPlaying(true);
    arrive(std::clamp(frame, 1, def_->totalFrames));
}

void Timeline::gotoAndStop(int frame) {
    playing_ = false;
    arrive(std::clamp(frame, 1, def_->totalFrames));
}

void Timeline::gotoAndPlay(const std::string& label) {
    if (auto f = frameOfLabel(label)) gotoAndPlay(*f);
}

void Timeline::gotoAndStop(const std::string& label) {
    if (auto f = frameOfLabel(label)) gotoAndStop(*f);
}

void Timeline::advance() {
    if (!playing_) return;
    int next = current_ + 1;
    if (next > def_->totalFrames) next = 1;
    if (next == current_) return;  // a one-frame timeline has nowhere to go
    arrive(next);
}

void Timeline::applyKeys() {
    for (const auto& [childName, keys] : def_->keys) {
        DisplayObject* c = owner_.child(childName);
        if (!c || keys.empty()) continue;
        // The last key at or before the frame, and the next one after it.
        const Keyframe* prev = nullptr;
        const Keyframe* next = nullptr;
        for (const auto& k : keys) {
            if (k.frame <= current_)
                prev = &k;
            else if (!next)
                next = &k;
        }
        // Before its first key a child keeps the pose it has.
        if (!prev) continue;
        double t = 0;
        // Keys at 5 and 15 give t = 0.3 on frame 8, so x from 100 to 200 becomes 130. The divisor
        // is positive, since next lies after the current frame and prev does not.
        if (next && prev->ease)
            t = double(current_ - prev->frame) / double(next->frame - prev->frame);
        auto mix = [&](const std::optional<double>& a, const std::optional<double>& b,
                       Drawn<double>& out) {
            // A property the earlier key leaves unset is not touched; one that only the later key
            // leaves unset holds its value.
            if (!a) return;
            out = (b && t > 0) ? *a + (*b - *a) * t : *a;
        };
        mix(prev->x, next ? next->x : std::nullopt, c->x);
        mix(prev->y, next ? next->y : std::nullopt, c->y);
        mix(prev->rotation, next ? next->rotation : std::nullopt, c->rotation);
        mix(prev->scaleX, next ? next->scaleX : std::nullopt, c->scaleX);
        mix(prev->scaleY, next ? next->scaleY : std::nullopt, c->scaleY);
        mix(prev->alpha, next ? next->alpha : std::nullopt, c->alpha);
        if (prev->visible) c->visible = *prev->visible;
    }
}

void Timeline::arrive(int frame) {
    current_ = frame;
    applyKeys();
    // Actions may jump again; a runaway chain of jumps stops here instead of overflowing the stack.
    if (depth_ > 16) return;
    ++depth_;
    // Lowers the count on each way out, early returns and exceptions included.
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{depth_};
    if (auto it = def_->actions.find(frame); it != def_->actions.end()) {
        const auto actions = it->second;
        for (const auto& a : actions) {
            if (current_ != frame) return;  // an earlier action jumped away
            if (auto* s = std::get_if<PlaySoundAction>(&a)) {
                if (host_) host_->playSound(s->sound);
            } else if (std::holds_alternative<HoldAction>(a)) {
                playing_ = false;
            } else if (auto* g = std::get_if<GotoAction>(&a)) {
                // An unknown label becomes 0, which skips this jump but lets the later actions
                // run.
                int target = g->label.empty() ? g->frame : frameOfLabel(g->label).value_or(0);
                if (target <= 0) continue;
                // The nested arrival runs the target's actions; the rest of this frame's are
                // dropped, even when the target is this same frame.
                g->play ? gotoAndPlay(target) : gotoAndStop(target);
                return;
            }
        }
    }
    if (current_ == frame && host_) runGuarded([&] { host_->runCodeActions(owner_, frame); });
}

}  // namespace tenring
