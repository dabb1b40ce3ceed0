#include "engine/Layout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tenring {
namespace {

using json = nlohmann::json;

// Walks one file's JSON, keeping the JSON path of the value under inspection for messages.
class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& path, const std::string& what) const {
        throw LayoutError(file_, path, what);
    }
    const std::string& file() const { return file_; }

    const json& object(const json& v, const std::string& path) const {
        if (!v.is_object()) fail(path, "expected an object");
        return v;
    }
    const json& array(const json& v, const std::string& path) const {
        if (!v.is_array()) fail(path, "expected an array");
        return v;
    }
    double number(const json& v, const std::string& path) const {
        if (!v.is_number()) fail(path, "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d)) fail(path, "expected a finite number");
        return d;
    }
    int whole(const json& v, const std::string& path, int min) const {
        if (!v.is_number_integer()) fail(path, "expected a whole number");
        long long n = v.get<long long>();
        if (n < min || n > 1000000)
            fail(path, "expected a whole number from " + std::to_string(min));
        return int(n);
    }
    bool boolean(const json& v, const std::string& path) const {
        if (!v.is_boolean()) fail(path, "expected true or false");
        return v.get<bool>();
    }
    std::string string(const json& v, const std::string& path) const {
        if (!v.is_string()) fail(path, "expected a string");
        return v.get<std::string>();
    }
    Color color(const json& v, const std::string& path) const {
        auto c = Color::parse(string(v, path));
        if (!c) fail(path, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return *c;
    }
    Point point(const json& v, const std::string& path) const {
        if (!v.is_array() || v.size() != 2) fail(path, "expected a point [x, y]");
        return {number(v[0], path + "/0"), number(v[1], path + "/1")};
    }

    // Calls the parser of each key; an unknown key is refused.
    void fields(const json& v, const std::string& path,
                const std::map<std::string, std::function<void(const json&, const std::string&)>>&
                    parsers) const {
        object(v, path);
        for (auto it = v.begin(); it != v.end(); ++it) {
            auto p = parsers.find(it.key());
            const std::string sub = path + "/" + it.key();
            if (p == parsers.end()) fail(sub, "unknown key \"" + it.key() + "\"");
            p->second(it.value(), sub);
        }
    }

  private:
    std::string file_;
};

// The JSON path of the value the parser is reading, kept by its callback, so that a fault the JSON
// library meets while parsing (bad syntax, a number too large for a double) names where it is.
class ParsePath {
  public:
    bool event(json::parse_event_t e, const json& parsed) {
        switch (e) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                frames_.push_back(Frame{e == json::parse_event_t::array_start, 0, {}, false});
                break;
            case json::parse_event_t::key:
                frames_.back().key = parsed.get<std::string>();
                frames_.back().hasKey = true;
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                frames_.pop_back();
                valueDone();
                break;
            case json::parse_event_t::value:
                valueDone();
                break;
        }
        return true;
    }
    std::string path() const {
        std::string p;
        for (const Frame& f : frames_) {
            if (f.array)
                p += "/" + std::to_string(f.index);
            else if (f.hasKey)
                p += "/" + f.key;
        }
        return p;
    }

  private:
    struct Frame {
        bool array;
        size_t index = 0;  // an array's element being read
        std::string key;   // an object's member being read
        bool hasKey = false;
    };
    void valueDone() {
        if (frames_.empty()) return;
        Frame& f = frames_.back();
        if (f.array)
            ++f.index;
        else
            f.hasKey = false;
    }
    std::vector<Frame> frames_;
};

// A sound a layout plays is a plain name of the sound folder: letters, digits and `_`.
bool plainSoundName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

Shape parseShape(const Reader& r, const json& v, const std::string& path) {
    static const std::map<std::string, ShapeKind> kinds = {
        {"rect", ShapeKind::Rect},       {"roundrect", ShapeKind::RoundRect},
        {"circle", ShapeKind::Circle},   {"ring", ShapeKind::Ring},
        {"ellipse", ShapeKind::Ellipse}, {"polygon", ShapeKind::Polygon},
        {"line", ShapeKind::Line}};
    Shape s;
    bool typed = false;
    auto num = [&](double& out) {
        return [&r, &out](const json& j, const std::string& p) { out = r.number(j, p); };
    };
    r.fields(
        v, path,
        {{"type",
          [&](const json& j, const std::string& p) {
              auto k = kinds.find(r.string(j, p));
              if (k == kinds.end())
                  r.fail(p, "unknown shape type \"" + j.get<std::string>() + "\"");
              s.kind = k->second;
              typed = true;
          }},
         {"x", num(s.x)},
         {"y", num(s.y)},
         {"w", num(s.w)},
         {"h", num(s.h)},
         {"r", num(s.r)},
         {"r2", num(s.r2)},
         {"points",
          [&](const json& j, const std::string& p) {
              r.array(j, p);
              for (size_t i = 0; i < j.size(); ++i)
                  s.points.push_back(r.point(j[i], p + "/" + std::to_string(i)));
          }},
         {"fill",
          [&](const json& j, const std::string& p) {
              if (j.is_string() && j.get<std::string>() == "none") {
                  s.fill.none = true;
              } else if (j.is_string()) {
                  s.fill.from = r.color(j, p);
              } else {
                  Color to;
                  r.fields(
                      j, p,
                      {{"from",
                        [&](const json& c, const std::string& q) { s.fill.from = r.color(c, q); }},
                       {"to", [&](const json& c, const std::string& q) { to = r.color(c, q); }},
                       {"x1", num(s.fill.x1)},
                       {"y1", num(s.fill.y1)},
                       {"x2", num(s.fill.x2)},
                       {"y2", num(s.fill.y2)}});
                  s.fill.to = to;
              }
          }},
         {"stroke", [&](const json& j, const std::string& p) {
              Stroke st;
              r.fields(j, p,
                       {{"color",
                         [&](const json& c, const std::string& q) { st.color = r.color(c, q); }},
                        {"width", num(st.width)}});
              s.stroke = st;
          }}});
    if (!typed) r.fail(path, "a shape needs a \"type\"");
    if ((s.kind == ShapeKind::Polygon && s.points.size() < 3) ||
        (s.kind == ShapeKind::Line && s.points.size() < 2))
        r.fail(path + "/points", "too few points for this shape");
    if (s.kind == ShapeKind::Line && !s.stroke) r.fail(path, "a line needs a \"stroke\"");
    return s;
}

TextField parseText(const Reader& r, const json& v, const std::string& path) {
    TextField t;
    auto num = [&](double& out) {
        return [&r, &out](const json& j, const std::string& p) { out = r.number(j, p); };
    };
    r.fields(v, path,
             {{"text", [&](const json& j, const std::string& p) { t.text = r.string(j, p); }},
              {"color", [&](const json& j, const std::string& p) { t.color = r.color(j, p); }},
              {"size", num(t.size)},
              {"bold", [&](const json& j, const std::string& p) { t.bold = r.boolean(j, p); }},
              {"align",
               [&](const json& j, const std::string& p) {
                   const std::string a = r.string(j, p);
                   if (a == "left")
                       t.align = TextAlign::Left;
                   else if (a == "centre" || a == "center")
                       t.align = TextAlign::Centre;
                   else if (a == "right")
                       t.align = TextAlign::Right;
                   else
                       r.fail(p, "expected \"left\", \"centre\" or \"right\"");
               }},
              {"x", num(t.x)},
              {"y", num(t.y)},
              {"w", num(t.w)},
              {"h", num(t.h)}});
    if (t.size <= 0) r.fail(path + "/size", "a text size must be above 0");
    return t;
}

std::shared_ptr<const TimelineDef> parseTimeline(const Reader& r, const json& v,
                                                 const std::string& path) {
    auto tl = std::make_shared<TimelineDef>();
    // Where each action was written, so a fault found after the whole timeline is read names it.
    struct Origin {
        int frame;
        std::string label, path;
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
                  tl->actions[frame].emplace_back(std::in_place_type<HoldAction>);
                  origins.push_back({frame, "", hp});
              }
          }},
         {"keys",
          [&](const json& j, const std::string& p) {
              r.object(j, p);
              for (auto it = j.begin(); it != j.end(); ++it) {
                  const std::string kp = p + "/" + it.key();
                  r.array(it.value(), kp);
                  auto& list = tl->keys[it.key()];
                  for (size_t i = 0; i < it.value().size(); ++i) {
                      Keyframe k;
                      const std::string ip = kp + "/" + std::to_string(i);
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
                  std::stable_sort(
                      list.begin(), list.end(),
                      [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
              }
          }},
         {"actions", [&](const json& j, const std::string& p) {
              r.array(j, p);
              for (size_t i = 0; i < j.size(); ++i) {
                  const std::string ap = p + "/" + std::to_string(i);
                  int frame = 0;
                  std::optional<FrameAction> action;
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
                                 if (r.boolean(x, q)) action = HoldAction{};
                             }},
                            {"play",
                             [&](const json& x, const std::string& q) { play = r.boolean(x, q); }},
                            {"goto", [&](const json& x, const std::string& q) {
                                 GotoAction g;
                                 if (x.is_string())
                                     g.label = x.get<std::string>();
                                 else
                                     g.frame = r.whole(x, q, 1);
                                 action = g;
                             }}});
                  if (frame == 0) r.fail(ap, "an action needs a \"frame\"");
                  if (!action) r.fail(ap, "an action needs \"sound\", \"hold\" or \"goto\"");
                  Origin origin{frame, "", ap};
                  if (auto* g = std::get_if<GotoAction>(&*action)) {
                      g->play = play;
                      origin.label = g->label;
                      origin.gotoFrame = g->frame;
                  }
                  tl->actions[frame].push_back(*action);
                  origins.push_back(origin);
              }
          }}});
    for (const auto& o : origins)
        if (o.frame > tl->totalFrames)
            r.fail(o.path,
                   "an action on frame " + std::to_string(o.frame) + " past the last frame");
    for (const auto& [label, frame] : tl->labels)
        if (frame > tl->totalFrames) r.fail(path + "/labels/" + label, "label past the last frame");
    for (const auto& o : origins) {
        if (!o.label.empty() && !tl->labels.count(o.label))
            r.fail(o.path + "/goto", "unknown label \"" + o.label + "\"");
        if (o.gotoFrame > tl->totalFrames)
            r.fail(o.path + "/goto",
                   "a jump to frame " + std::to_string(o.gotoFrame) + " past the last frame");
    }
    return tl;
}

// A symbol's definition, an object of a symbol or screen, or a patch of an object of a base screen
// (whose children and mask may lie in the object it patches).
enum class NodeKind { Symbol, Child, ScreenChild, Patch };

NodeDef parseNode(const Reader& r, const json& v, const std::string& path, NodeKind kind) {
    NodeDef n;
    n.file = r.file();
    n.path = path;
    auto opt = [&](std::optional<double>& out) {
        return [&r, &out](const json& j, const std::string& p) { out = r.number(j, p); };
    };
    auto flag = [&](std::optional<bool>& out) {
        return [&r, &out](const json& j, const std::string& p) { out = r.boolean(j, p); };
    };
    std::map<std::string, std::function<void(const json&, const std::string&)>> parsers = {
        {"name", [&](const json& j, const std::string& p) { n.name = r.string(j, p); }},
        {"symbol", [&](const json& j, const std::string& p) { n.symbol = r.string(j, p); }},
        {"x", opt(n.x)},
        {"y", opt(n.y)},
        {"scaleX", opt(n.scaleX)},
        {"scaleY", opt(n.scaleY)},
        {"rotation", opt(n.rotation)},
        {"alpha", opt(n.alpha)},
        {"width", opt(n.width)},
        {"height", opt(n.height)},
        {"visible", flag(n.visible)},
        {"takesTaps", flag(n.takesTaps)},
        {"childrenTakeTaps", flag(n.childrenTakeTaps)},
        {"shapes",
         [&](const json& j, const std::string& p) {
             r.array(j, p);
             std::vector<Shape> shapes;
             for (size_t i = 0; i < j.size(); ++i)
                 shapes.push_back(parseShape(r, j[i], p + "/" + std::to_string(i)));
             n.shapes = std::move(shapes);
         }},
        {"text",
         [&](const json& j, const std::string& p) {
             if (j.is_string())
                 n.textContent = j.get<std::string>();
             else
                 n.text = parseText(r, j, p);
         }},
        {"clip",
         [&](const json& j, const std::string& p) {
             if (!j.is_array() || j.size() != 4) r.fail(p, "expected [x, y, w, h]");
             n.clip = Rect{r.number(j[0], p + "/0"), r.number(j[1], p + "/1"),
                           r.number(j[2], p + "/2"), r.number(j[3], p + "/3")};
         }},
        {"mask", [&](const json& j, const std::string& p) { n.mask = r.string(j, p); }},
        {"children",
         [&](const json& j, const std::string& p) {
             r.array(j, p);
             for (size_t i = 0; i < j.size(); ++i)
                 n.children.push_back(
                     parseNode(r, j[i], p + "/" + std::to_string(i), NodeKind::Child));
         }},
        {"timeline",
         [&](const json& j, const std::string& p) { n.timeline = parseTimeline(r, j, p); }},
    };
    if (kind == NodeKind::ScreenChild)
        parsers["before"] = [&](const json& j, const std::string& p) { n.before = r.string(j, p); };
    if (kind == NodeKind::Symbol)
        parsers["class"] = [&](const json& j, const std::string& p) {
            n.className = r.string(j, p);
        };
    r.fields(v, path, parsers);
    if (kind == NodeKind::Patch) return n;
    if (!n.mask.empty()) {
        bool found = std::any_of(n.children.begin(), n.children.end(),
                                 [&](const NodeDef& c) { return c.name == n.mask; });
        if (!found && n.symbol.empty())
            r.fail(path + "/mask", "no child named \"" + n.mask + "\" to mask with");
    }
    if (n.timeline)
        for (const auto& [child, keys] : n.timeline->keys)
            if (n.symbol.empty() &&
                std::none_of(n.children.begin(), n.children.end(),
                             [&child = child](const NodeDef& c) { return c.name == child; }))
                r.fail(path + "/timeline/keys/" + child, "no child named \"" + child + "\"");
    return n;
}

// The screens or templates of one file; a name already known from another file is refused.
void parseScreens(const Reader& r, const json& j, const std::string& p, const std::string& what,
                  const std::map<std::string, ScreenSource>& known,
                  std::map<std::string, ScreenSource>& out) {
    r.object(j, p);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string sp = p + "/" + it.key();
        if (known.count(it.key())) r.fail(sp, what + " \"" + it.key() + "\" is defined twice");
        ScreenSource s;
        s.file = r.file();
        s.path = sp;
        auto strings = [&](const json& x, const std::string& q) {
            r.array(x, q);
            std::vector<std::string> list;
            for (size_t i = 0; i < x.size(); ++i)
                list.push_back(r.string(x[i], q + "/" + std::to_string(i)));
            return list;
        };
        r.fields(
            it.value(), sp,
            {{"base", [&](const json& x, const std::string& q) { s.base = r.string(x, q); }},
             {"shared", [&](const json& x, const std::string& q) { s.shared = strings(x, q); }},
             {"children",
              [&](const json& x, const std::string& q) {
                  r.array(x, q);
                  for (size_t i = 0; i < x.size(); ++i)
                      s.children.push_back(
                          parseNode(r, x[i], q + "/" + std::to_string(i), NodeKind::ScreenChild));
              }},
             {"set", [&](const json& x, const std::string& q) {
                  r.object(x, q);
                  for (auto pt = x.begin(); pt != x.end(); ++pt) {
                      const std::string pp = q + "/" + pt.key();
                      ScreenSource::Patch patch;
                      patch.jsonPath = pp;
                      std::stringstream keys(pt.key());
                      for (std::string one; std::getline(keys, one, ',');) {
                          const auto b = one.find_first_not_of(' '), e = one.find_last_not_of(' ');
                          one = b == std::string::npos ? "" : one.substr(b, e - b + 1);
                          if (one.empty() || one.front() == '.' || one.back() == '.' ||
                              one.find("..") != std::string::npos)
                              r.fail(pp, "expected object paths such as \"a.b, c\"");
                          patch.paths.push_back(one);
                      }
                      patch.node = parseNode(r, pt.value(), pp, NodeKind::Patch);
                      s.set.push_back(std::move(patch));
                  }
              }}});
        out[it.key()] = std::move(s);
    }
}

// The object at a dotted path of child names among the nodes as written (not inside symbols).
NodeDef* findNode(std::vector<NodeDef>& nodes, const std::string& path) {
    const size_t dot = path.find('.');
    const std::string head = path.substr(0, dot);
    for (auto& n : nodes)
        if (n.name == head)
            return dot == std::string::npos ? &n : findNode(n.children, path.substr(dot + 1));
    return nullptr;
}

// A patch replaces every field it states and adds its children after the object's own.
void applyPatch(NodeDef& n, const NodeDef& p) {
    auto take = [](auto& to, const auto& from) {
        if (from) to = from;
    };
    if (!p.name.empty()) n.name = p.name;
    if (!p.symbol.empty()) n.symbol = p.symbol;
    take(n.x, p.x), take(n.y, p.y), take(n.scaleX, p.scaleX), take(n.scaleY, p.scaleY);
    take(n.rotation, p.rotation), take(n.alpha, p.alpha), take(n.width, p.width);
    take(n.height, p.height), take(n.visible, p.visible), take(n.takesTaps, p.takesTaps);
    take(n.childrenTakeTaps, p.childrenTakeTaps), take(n.shapes, p.shapes), take(n.text, p.text);
    take(n.textContent, p.textContent), take(n.clip, p.clip), take(n.timeline, p.timeline);
    if (!p.mask.empty()) n.mask = p.mask;
    n.children.insert(n.children.end(), p.children.begin(), p.children.end());
}
}  // namespace

void LayoutLibrary::loadFolder(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) throw LayoutError(dir, "", "cannot read the layout folder: " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) loadFile(f.string());
    resolve();
}

void LayoutLibrary::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LayoutError(path, "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    loadText(ss.str(), path);
}

void LayoutLibrary::loadText(const std::string& text, const std::string& fileName) {
    if (pack_) throw std::logic_error("layout files cannot be added to a loaded pack");
    Reader r(fileName);
    // Parsed once without the path callback; only a file that does not parse is parsed again with
    // it, to name where the fault is.
    json doc = json::parse(text, nullptr, false);
    ParsePath at;
    if (doc.is_discarded()) {
        try {
            doc = json::parse(text, [&at](int, json::parse_event_t e, json& parsed) {
                return at.event(e, parsed);
            });
        } catch (const json::out_of_range& e) {
            throw LayoutError(fileName, at.path(),
                              std::string("a number out of range: ") + e.what());
        } catch (const json::exception& e) {
            throw LayoutError(fileName, at.path(), std::string("not valid JSON: ") + e.what());
        }
    }
    std::map<std::string, NodeDef> symbols;
    std::map<std::string, ScreenSource> templates, screens;
    r.fields(doc, "",
             {{"symbols",
               [&](const json& j, const std::string& p) {
                   r.object(j, p);
                   for (auto it = j.begin(); it != j.end(); ++it) {
                       const std::string sp = p + "/" + it.key();
                       if (symbols_.count(it.key()))
                           r.fail(sp, "symbol \"" + it.key() + "\" is defined twice");
                       NodeDef def = parseNode(r, it.value(), sp, NodeKind::Symbol);
                       if (def.className.empty()) def.className = it.key();
                       symbols[it.key()] = std::move(def);
                   }
               }},
              {"templates",
               [&](const json& j, const std::string& p) {
                   parseScreens(r, j, p, "template", templates_, templates);
               }},
              {"screens", [&](const json& j, const std::string& p) {
                   parseScreens(r, j, p, "screen", sources_, screens);
               }}});
    symbols_.merge(symbols);
    templates_.merge(templates);
    sources_.merge(screens);
}

void LayoutLibrary::check(const NodeDef& def, std::vector<std::string>& stack) const {
    if (!def.symbol.empty()) {
        const NodeDef* sym = findSymbol(def.symbol);
        if (!sym)
            throw LayoutError(def.file, def.path + "/symbol",
                              "unknown symbol \"" + def.symbol + "\"");
        if (std::find(stack.begin(), stack.end(), def.symbol) != stack.end())
            throw LayoutError(def.file, def.path + "/symbol",
                              "symbol \"" + def.symbol + "\" contains itself");
        stack.push_back(def.symbol);
        check(*sym, stack);
        stack.pop_back();
    }
    for (const auto& c : def.children) check(c, stack);
}

ScreenDef LayoutLibrary::expand(const ScreenSource& src, std::vector<std::string>& chain) const {
    ScreenDef out;
    if (!src.base.empty()) {
        const ScreenSource* base = findTemplate(src.base);
        if (!base)
            throw LayoutError(src.file, src.path + "/base", "unknown base \"" + src.base + "\"");
        if (std::find(chain.begin(), chain.end(), src.base) != chain.end())
            throw LayoutError(src.file, src.path + "/base",
                              "base \"" + src.base + "\" is built on itself");
        chain.push_back(src.base);
        out = expand(*base, chain);
        chain.pop_back();
    }
    if (src.shared) out.shared = *src.shared;
    for (const auto& c : src.children) {
        auto at = std::find_if(out.children.begin(), out.children.end(),
                               [&](const NodeDef& o) { return o.name == c.before; });
        if (!c.before.empty() && at == out.children.end())
            throw LayoutError(c.file, c.path + "/before",
                              "no object \"" + c.before + "\" to go below");
        out.children.insert(c.before.empty() ? out.children.end() : at, c);
    }
    for (const auto& patch : src.set)
        for (const auto& path : patch.paths) {
            NodeDef* n = findNode(out.children, path);
            if (!n)
                throw LayoutError(src.file, patch.jsonPath,
                                  "no object \"" + path + "\" to set" +
                                      (src.base.empty() ? "" : " in base \"" + src.base + "\""));
            applyPatch(*n, patch.node);
        }
    out.file = src.file;
    return out;
}

void LayoutLibrary::resolve() {
    for (const auto& [name, src] : templates_) {
        std::vector<std::string> chain{name};
        expand(src, chain);
    }
    for (const auto& [name, def] : symbols_) {
        std::vector<std::string> stack{name};
        check(def, stack);
    }
    // Every screen is built and checked now, but kept only as written: it is built again when
    // it is entered, which costs less than holding all of them built.
    for (const auto& [label, src] : sources_) {
        std::vector<std::string> chain, stack;
        for (const auto& c : expand(src, chain).children) check(c, stack);
    }
}

ScreenDef LayoutLibrary::screen(const std::string& label) const {
    const ScreenSource* src = findSource(label);
    if (!src) throw std::out_of_range("no layout for screen \"" + label + "\"");
    std::vector<std::string> chain;
    ScreenDef out = expand(*src, chain);
    out.label = label;
    return out;
}

const NodeDef& LayoutLibrary::symbol(const std::string& name) const {
    const NodeDef* sym = findSymbol(name);
    if (!sym) throw std::out_of_range("no symbol \"" + name + "\"");
    return *sym;
}

std::shared_ptr<DisplayObject> LayoutLibrary::makeSymbol(const std::string& name,
                                                         TimelineHost* host,
                                                         const std::string& instanceName) const {
    NodeDef def;
    def.symbol = name;
    def.name = instanceName;
    return make(def, host);
}

std::shared_ptr<DisplayObject> LayoutLibrary::make(const NodeDef& def, TimelineHost* host) const {
    auto obj = std::make_shared<DisplayObject>(def.name);
    build(*obj, def, host, 0);
    if (obj->timeline) obj->timeline->enterCurrentFrame();
    return obj;
}

void LayoutLibrary::build(DisplayObject& obj, const NodeDef& def, TimelineHost* host,
                          int depth) const {
    if (depth > 64) return;
    // A symbol's own content first, then the instance's overrides.
    if (!def.symbol.empty()) {
        const NodeDef& sym = symbol(def.symbol);
        build(obj, sym, host, depth + 1);
        obj.className = sym.className;
    } else if (!def.className.empty()) {
        obj.className = def.className;
    }
    if (!def.name.empty()) obj.name = def.name;
    if (def.x) obj.x = *def.x;
    if (def.y) obj.y = *def.y;
    if (def.scaleX) obj.scaleX = *def.scaleX;
    if (def.scaleY) obj.scaleY = *def.scaleY;
    if (def.rotation) obj.rotation = *def.rotation;
    if (def.alpha) obj.alpha = *def.alpha;
    if (def.visible) obj.visible = *def.visible;
    if (def.takesTaps) obj.takesTaps = *def.takesTaps;
    if (def.childrenTakeTaps) obj.childrenTakeTaps = *def.childrenTakeTaps;
    if (def.shapes) obj.shapes = *def.shapes;
    if (def.text) obj.text = *def.text;
    if (def.textContent) obj.setText(*def.textContent);
    if (def.clip) obj.clip = def.clip;
    for (const auto& c : def.children) {
        auto child = std::make_shared<DisplayObject>(c.name);
        build(*child, c, host, depth + 1);
        obj.addChild(child);
        if (child->timeline) child->timeline->enterCurrentFrame();
    }
    if (!def.mask.empty()) {
        for (const auto& c : obj.children())
            if (c->name == def.mask) obj.setMask(c);
    }
    if (def.timeline) obj.timeline = std::make_unique<Timeline>(obj, def.timeline, host);
    if (def.width) obj.setWidth(*def.width);
    if (def.height) obj.setHeight(*def.height);
    obj.touchContent();
}

}  // namespace tenring
