#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tenring {

class DisplayObject;
class Timeline;

// A pose of one child at a keyframe; unset properties are left alone.
struct Keyframe {
    int frame = 1;
    std::optional<double> x, y, rotation, scaleX, scaleY, alpha;
    std::optional<bool> visible;
    bool ease = true;  // interpolate toward the next keyframe; false holds the pose until it
};

// Data actions placed on frames by the layout.
struct PlaySoundAction {
    std::string sound;
};
struct HoldAction {};
struct GotoAction {
    int frame = 0;  // 0 when a label is given
    std::string label;
    bool play = true;
};
using FrameAction = std::variant<PlaySoundAction, HoldAction, GotoAction>;

// What a timeline needs from the engine when it reaches a frame.
class TimelineHost {
  public:
    virtual ~TimelineHost() = default;
    virtual void playSound(const std::string& name) = 0;
    // Runs the game's code actions bound to the owner's class name and this frame.
    virtual void runCodeActions(DisplayObject& owner, int frame) = 0;
    // The timeline started playing (on creation too): the host advances it from now on.
    virtual void timelinePlays(Timeline&) {}
};

// The timeline description shared by every instance of a symbol.
struct TimelineDef {
    int totalFrames = 1;
    std::map<std::string, int> labels;
    std::map<int, std::vector<FrameAction>> actions;
    std::map<std::string, std::vector<Keyframe>> keys;  // by child name, sorted by frame
    bool autoplay = false;                              // starts playing when created
};

// A playing or held frame animation on one display object. Frames are numbered from 1.
class Timeline {
  public:
    Timeline(DisplayObject& owner, std::shared_ptr<const TimelineDef> def, TimelineHost* host);

    int currentFrame() const { return current_; }
    int totalFrames() const { return def_->totalFrames; }
    bool playing() const { return playing_; }
    // The label of the current frame or the nearest labelled frame before it; empty when none.
    std::string currentLabel() const;
    std::optional<int> frameOfLabel(const std::string& label) const;

    void play() { setPlaying(true); }
    void stop() { playing_ = false; }
    // Jumps run the actions of the frame they arrive on. An unknown label does nothing.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(const std::string& label);

    // One display frame: a playing timeline moves to the next frame (after the last, back to 1).
    void advance();
    // Applies the poses and runs the actions of the current frame (used when an instance is made).
    void enterCurrentFrame() { arrive(current_); }

    DisplayObject& owner() const { return owner_; }
    // Whether the host holds it in its list of playing timelines (kept by the host).
    bool listed() const { return listed_; }
    void setListed(bool on) { listed_ = on; }

  private:
    void setPlaying(bool on);
    void arrive(int frame);
    void applyKeys();

    DisplayObject& owner_;
    std::shared_ptr<const TimelineDef> def_;
    TimelineHost* host_;
    int current_ = 1;
    bool playing_ = false;
    int depth_ = 0;
    bool listed_ = false;
};

}  // namespace tenring
