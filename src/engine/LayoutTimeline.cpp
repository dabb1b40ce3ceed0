// Reading a layout's timelines, refusing a fault with the JSON path it lies at.
#include "engine/LayoutTimeline.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

namespace tenring::layout {
namespace {

// A sound a layout plays is a plain name of the sound folder: letters, digits and `_`.
bool plainSoundName(const std::string& name) {
    // Explicit ranges keep the test independent of the locale. "boss_hit2" passes, while
    // "boss.ogg" and "sfx/boss" are refused, so no extension or folder gets in.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

}  // namespace

// Reads all the keys first and compares frames and labels with each other afterwards.
// Reader::fields visits keys in sorted order, so "actions" is read before "frames" and "labels",
// and neither the last frame nor the label names are known at that point.
std::shared_ptr<const TimelineDef> parseTimeline(const Reader& r, const json& v,
                                                 const std::string& path) {
    auto tl = std::make_shared<TimelineDef>();
    // Where each action was written, so a fault found after the whole timeline is read names it.
    struct Origin {
        int frame;
        std::string label, path;
        // Stays 0 for holds and sounds, which have no target; written frames start at 1.
        int gotoFrame = 0;
    };
    std::vector<Origin> origins;
    r.fields(
        v, path,
        {{"frames",
          [&](const json& j, const std::string& p) { tl->totalFrames = r.whole(j, p, 1); }},
         {"autoplay", [&](const json& j, const std::string& p) { tl->autoplay = r.boolean(j, p); }},
         {"labels",
          [&](const json& j, const std::string& p) {
              r.object(j, p);
              for (auto it = j.begin(); it != j.end(); ++it)
                  tl->labels[it.key()] = r.whole(it.value(), p + "/" + it.key(), 1);
          }},
         {"holds",
          [&](const json& j, const std::string& p) {
              r.array(j, p);
              for (size_t i = 0; i < j.size(); ++i) {
                  const std::string hp = p + "/" + std::to_string(i);
                  const int frame = r.whole(j[i], hp, 1);
                  // A hold is stored as an ordinary action of its frame. As "actions" sorts before
                  // "holds", a sound from "actions" on frame 10 comes ahead of a hold on frame 10
                  // listed here.
                  tl->actions[frame].emplace_back(std::in_place_type<HoldAction>);
                  // The empty label keeps this entry out of the label lookup at the end.
                  origins.push_back({frame, "", hp});
              }
          }},
         {"keys",
          [&](const json& j, const std::string& p) {
              r.object(j, p);
              for (auto it = j.begin(); it != j.end(); ++it) {
                  const std::string kp = p + "/" + it.key();
                  r.array(it.value(), kp);
                  // Creates the entry even when the array is empty, so the name is present with no
                  // keyframes.
                  auto& list = tl->keys[it.key()];
                  for (size_t i = 0; i < it.value().size(); ++i) {
                      Keyframe k;
                      const std::string ip = kp + "/" + std::to_string(i);
                      // Makes a parser that writes into one optional of k. It holds a reference,
                      // which is sound because fields calls it before k goes out of scope. A key
                      // that is not written leaves its optional untouched, which keeps "not
                      // stated" apart from a stated 0.
                      auto opt = [&](std::optional<double>& out) {
                          return [&r, &out](const json& x, const std::string& q) {
                              out = r.number(x, q);
                          };
                      };
                      r.fields(
                          it.value()[i], ip,
                          {{"frame", [&](const json& x,
                                         const std::string& q) { k.frame = r.whole(x, q, 1); }},
                           {"x", opt(k.x)},
                           {"y", opt(k.y)},
                           {"rotation", opt(k.rotation)},
                           {"scaleX", opt(k.scaleX)},
                           {"scaleY", opt(k.scaleY)},
                           {"alpha", opt(k.alpha)},
                           {"visible", [&](const json& x,
                                           const std::string& q) { k.visible = r.boolean(x, q); }},
                           {"ease", [&](const json& x, const std::string& q) {
                                k.ease = r.boolean(x, q);
                            }}});
                      list.push_back(k);
                  }
                  // Keyframes may be written in any order. Frames 20, 5, 5 become 5, 5, 20, and
                  // the two on frame 5 keep their written order.
                  std::stable_sort(
                      list.begin(), list.end(),
                      [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
              }
          }},
         {"actions", [&](const json& j, const std::string& p) {
              r.array(j, p);
              for (size_t i = 0; i < j.size(); ++i) {
                  const std::string ap = p + "/" + std::to_string(i);
                  // 0 means that no frame was read, since whole refuses anything below 1.
                  int frame = 0;
                  std::optional<FrameAction> action;
                  // Kept apart from the action because "goto" sorts before "play": when the jump
                  // is built, its play flag has not been read yet.
                  bool play = true;
                  r.fields(j[i], ap,
                           {{"frame", [&](const json& x,
                                          const std::string& q) { frame = r.whole(x, q, 1); }},
                            {"sound",
                             [&](const json& x, const std::string& q) {
                                 std::string name = r.string(x, q);
                                 if (!plainSoundName(name))
                                     r.fail(q, "expected a sound name of letters, digits and _");
                                 action = PlaySoundAction{std::move(name)};
                             }},
                            {"hold",
                             [&](const json& x, const std::string& q) {
                                 // A false hold sets no action, so an entry with nothing else
                                 // besides its frame is refused below.
                                 if (r.boolean(x, q)) action = HoldAction{};
                             }},
                            {"play",
                             [&](const json& x, const std::string& q) { play = r.boolean(x, q); }},
                            {"goto", [&](const json& x, const std::string& q) {
                                 GotoAction g;
                                 // A string is a label to jump to, anything else must be a frame
                                 // number: "intro" fills label, 12 fills frame.
                                 if (x.is_string())
                                     g.label = x.get<std::string>();
                                 else
                                     g.frame = r.whole(x, q, 1);
                                 action = g;
                             }}});
                  if (frame == 0) r.fail(ap, "an action needs a \"frame\"");
                  // One entry yields one action. If several are given, the last one visited
                  // replaces the others, so a sound wins over a hold and a hold over a jump.
                  if (!action) r.fail(ap, "an action needs \"sound\", \"hold\" or \"goto\"");
                  Origin origin{frame, "", ap};
                  // Edits the action inside the optional, so this has to come before the copy is
                  // stored in the timeline. The target is noted in origin for the checks at the
                  // end.
                  if (auto* g = std::get_if<GotoAction>(&*action)) {
                      g->play = play;
                      origin.label = g->label;
                      origin.gotoFrame = g->frame;
                  }
                  tl->actions[frame].push_back(*action);
                  origins.push_back(origin);
              }
          }}});
    // From here on totalFrames and labels are final. Without a "frames" key, the default of
    // TimelineDef is the limit.
    for (const auto& o : origins)
        if (o.frame > tl->totalFrames)
            r.fail(o.path,
                   "an action on frame " + std::to_string(o.frame) + " past the last frame");
    for (const auto& [label, frame] : tl->labels)
        if (frame > tl->totalFrames) r.fail(path + "/labels/" + label, "label past the last frame");
    // With 30 frames, a goto of 31 in the first action fails at "/actions/0/goto" below the
    // timeline's path, while 30 itself is accepted. Labels were held to the same limit just
    // before, so a label found here leads to a frame within the timeline.
    for (const auto& o : origins) {
        if (!o.label.empty() && !tl->labels.count(o.label))
            r.fail(o.path + "/goto", "unknown label \"" + o.label + "\"");
        if (o.gotoFrame > tl->totalFrames)
            r.fail(o.path + "/goto",
                   "a jump to frame " + std::to_string(o.gotoFrame) + " past the last frame");
    }
    // Returned as pointer to const, so holders can share one timeline but not change it through
    // this pointer.
    return tl;
}

}  // namespace tenring::layout
