// Reading layout files: each file's JSON is parsed into symbols, templates and screens, refusing
// a fault with the file and the JSON path it lies at; resolve() then checks what the files refer
// to across each other.
#include "engine/Layout.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/JsonParsePath.h"
#include "engine/LayoutFields.h"
#include "engine/LayoutReader.h"
#include "engine/LayoutTimeline.h"

namespace tenring {
namespace {

using layout::json;
using layout::ParsePath;
using layout::parseTimeline;
using layout::Reader;

// Reads the fields one by one into a shape, then makes the checks that depend on several of them,
// since the members of a JSON object come in no order a check could rely on.
Shape parseShape(const Reader& r, const json& v, const std::string& path) {
    static const std::map<std::string, ShapeKind> kinds = {
        {"rect", ShapeKind::Rect},       {"roundrect", ShapeKind::RoundRect},
        {"circle", ShapeKind::Circle},   {"ring", ShapeKind::Ring},
        {"ellipse", ShapeKind::Ellipse}, {"polygon", ShapeKind::Polygon},
        {"line", ShapeKind::Line}};
    Shape s;
    bool typed = false;
    // Makes a parser that writes straight into the given variable. It holds a reference, so the
    // variable must outlive the fields() call that uses the parser.
    auto num = [&](double& out) {
        return [&r, &out](const json& j, const std::string& p) { out = r.number(j, p); };
    };
    r.fields(
        v, path,
        {{"type",
          [&](const json& j, const std::string& p) {
              auto k = kinds.find(r.string(j, p));
              // The line after this test dereferences the iterator, so it relies on fail() not
              // returning.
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
              // A fill is written in one of three forms: the word "none", a single colour, or an
              // object describing a blend between two colours.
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
                  // Set for every fill written as an object, even one without a "to", which then
                  // ends in the default colour. A fill written as a plain colour leaves this field
                  // alone.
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
    // A shape without any "points" has a count of zero and is refused here as well, so a polygon
    // that gets through has at least three points and a line at least two.
    if ((s.kind == ShapeKind::Polygon && s.points.size() < 3) ||
        (s.kind == ShapeKind::Line && s.points.size() < 2))
        r.fail(path + "/points", "too few points for this shape");
    // A line has no area to fill, so without a stroke there would be nothing to draw.
    if (s.kind == ShapeKind::Line && !s.stroke) r.fail(path, "a line needs a \"stroke\"");
    return s;
}

// Fields left out keep the defaults of TextField. The size is tested after reading, so the test
// covers whichever value ends up in use.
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

// The value of one setting of an object, by its type.
void readValue(const Reader& r, const json& j, const std::string& p, double& out) {
    out = r.number(j, p);
}
void readValue(const Reader& r, const json& j, const std::string& p, bool& out) {
    out = r.boolean(j, p);
}
void readValue(const Reader& r, const json& j, const std::string& p, std::string& out) {
    out = r.string(j, p);
}
// Appends to the list, which parseNode() hands over freshly made. The index goes into the path, so
// a fault in the third shape is reported under "/2".
void readValue(const Reader& r, const json& j, const std::string& p, std::vector<Shape>& out) {
    r.array(j, p);
    for (size_t i = 0; i < j.size(); ++i)
        out.push_back(parseShape(r, j[i], p + "/" + std::to_string(i)));
}
void readValue(const Reader& r, const json& j, const std::string& p,
               std::vector<std::string>& out) {
    r.array(j, p);
    for (size_t i = 0; i < j.size(); ++i)
        out.push_back(r.string(j[i], p + "/" + std::to_string(i)));
}
void readValue(const Reader& r, const json& j, const std::string& p, TextField& out) {
    out = parseText(r, j, p);
}
void readValue(const Reader& r, const json& j, const std::string& p, Rect& out) {
    // The length has to be known before the elements are read, because indexing a constant JSON
    // array past its end is undefined.
    if (!j.is_array() || j.size() != 4) r.fail(p, "expected [x, y, w, h]");
    out = Rect{r.number(j[0], p + "/0"), r.number(j[1], p + "/1"), r.number(j[2], p + "/2"),
               r.number(j[3], p + "/3")};
}

// A symbol's definition, an object of a symbol or screen, or a patch of an object of a base screen
// (whose children and mask may lie in the object it patches).
enum class NodeKind { Symbol, Child, ScreenChild, Patch };

// `depth`: the object's own (kMaxLayoutDepth), counted from where it is written.
NodeDef parseNode(const Reader& r, const json& v, const std::string& path, NodeKind kind,
                  int depth) {
    // Refused before reading on: each level of objects is a level of this parser's recursion.
    if (depth > kMaxLayoutDepth)
        r.fail(path, "objects nested deeper than " + std::to_string(kMaxLayoutDepth));
    NodeDef n;
    // The place is kept with the object because check() runs long after the JSON is gone and still
    // has to say where a fault lies.
    n.file = r.file();
    n.path = path;
    // The table of accepted fields is built anew for each object, as it depends on the kind of
    // object and its parsers write into this particular node.
    std::map<std::string, std::function<void(const json&, const std::string&)>> parsers;
    layout::forEachField([&](const auto& f) {
        if (!layout::readOn(f.on, kind == NodeKind::Symbol, kind == NodeKind::ScreenChild)) return;
        // Decided at compile time, because the two sorts of field store their values differently
        // and the branch for one would not compile for the other.
        if constexpr (layout::isSetting<std::decay_t<decltype(f)>>) {
            if (f.key)
                parsers[f.key] = [&r, &n, f](const json& j, const std::string& p) {
                    // emplace() marks the setting as given before its value is read, so a value
                    // equal to the default still counts as written.
                    readValue(r, j, p, (n.*f.member).emplace());
                };
        } else {
            parsers[f.key] = [&r, &n, f](const json& j, const std::string& p) {
                n.*f.member = r.string(j, p);
            };
        }
    });
    // A text is a whole text field, or only the content of the symbol's text field.
    parsers["text"] = [&](const json& j, const std::string& p) {
        // A plain string sets the content alone and leaves n.text unset, so no size, colour or
        // alignment is implied by it.
        if (j.is_string())
            n.textContent = j.get<std::string>();
        else
            n.text = parseText(r, j, p);
    };
    parsers["children"] = [&](const json& j, const std::string& p) {
        r.array(j, p);
        // Nested objects are plain children whatever the kind of this one, so fields granted only
        // to a screen's own objects are not offered further down. Each level adds one to the
        // depth, which the test at the top of this function limits.
        for (size_t i = 0; i < j.size(); ++i)
            n.children.push_back(
                parseNode(r, j[i], p + "/" + std::to_string(i), NodeKind::Child, depth + 1));
    };
    parsers["timeline"] = [&](const json& j, const std::string& p) {
        n.timeline = parseTimeline(r, j, p);
    };
    r.fields(v, path, parsers);
    if (kind == NodeKind::Patch) return n;
    if (n.only && n.parts.empty()) r.fail(path + "/only", "\"only\" goes with \"parts\"");
    // Walks the keys as they were written rather than the parsed node, so any further key is
    // refused at its own path, whatever its value.
    if (!n.parts.empty())
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "parts" && it.key() != "only" && it.key() != "before")
                r.fail(path + "/" + it.key(),
                       "an entry of \"parts\" takes only \"only\" and \"before\"");
    if (!n.mask.empty()) {
        // Only direct children are searched. When the object is an instance of a symbol, the mask
        // may be one of the symbol's children, which may not be loaded yet, so an unmatched name
        // is let through at this stage.
        bool found = std::any_of(n.children.begin(), n.children.end(),
                                 [&](const NodeDef& c) { return c.name == n.mask; });
        if (!found && n.symbol.empty())
            r.fail(path + "/mask", "no child named \"" + n.mask + "\" to mask with");
    }
    // The same rule as for the mask: animated names must be direct children unless a symbol may
    // supply them. The lambda below captures the name with an initialiser because it is a
    // structured binding, which a plain capture does not accept before C++20.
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
        // `known` holds what earlier files gave, while this file's entries gather in `out` until
        // the whole file has been read.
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
                      s.children.push_back(parseNode(r, x[i], q + "/" + std::to_string(i),
                                                     NodeKind::ScreenChild, 1));
              }},
             {"set", [&](const json& x, const std::string& q) {
                  r.object(x, q);
                  // The JSON library keeps object keys sorted, so patches are stored in key order
                  // and not as written: one for "b" placed above one for "a" still comes after it.
                  for (auto pt = x.begin(); pt != x.end(); ++pt) {
                      const std::string pp = q + "/" + pt.key();
                      ScreenSource::Patch patch;
                      patch.jsonPath = pp;
                      std::stringstream keys(pt.key());
                      for (std::string one; std::getline(keys, one, ',');) {
                          // Trims the spaces round each path, so "a.b, c" gives "a.b" and "c". A
                          // piece made only of spaces becomes empty and is refused by the next
                          // test.
                          const auto b = one.find_first_not_of(' '), e = one.find_last_not_of(' ');
                          one = b == std::string::npos ? "" : one.substr(b, e - b + 1);
                          // Each name between dots must have at least one character, which rules
                          // out ".a", "a." and "a..b".
                          if (one.empty() || one.front() == '.' || one.back() == '.' ||
                              one.find("..") != std::string::npos)
                              r.fail(pp, "expected object paths such as \"a.b, c\"");
                          patch.paths.push_back(one);
                      }
                      // Parsed once for the whole key: all the paths listed in it share this one
                      // node.
                      patch.node = parseNode(r, pt.value(), pp, NodeKind::Patch, 1);
                      s.set.push_back(std::move(patch));
                  }
              }}});
        out[it.key()] = std::move(s);
    }
}

}  // namespace

void LayoutLibrary::loadFolder(const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Only the folder's own entries are looked at, not those of its subfolders. If the folder
    // cannot be opened the loop does not run, and the error code is reported after it.
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    if (ec) throw LayoutError(dir, "", "cannot read the layout folder: " + ec.message());
    // Directory order is unspecified. Sorting makes the load order the same on each run, so a name
    // defined twice is reported against the same file every time.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) loadFile(f.string());
    // Has to wait until the last file is in, since a file may use symbols or templates from one
    // that sorts after it.
    resolve();
}

void LayoutLibrary::loadFile(const std::string& path) {
    loadText(readLayoutFile(path), path);
}

std::string readLayoutFile(const std::string& path) {
    // Opened without waiting, so that a FIFO is refused instead of waiting for a writer; what is
    // read is the file that was checked, however the name changes meanwhile.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw LayoutError(path, "", std::string("cannot open the file: ") + std::strerror(errno));
    // Closes the descriptor on every way out, including the exceptions thrown below.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st {};
    if (fstat(fd, &st) != 0)
        throw LayoutError(path, "", std::string("cannot read the file: ") + std::strerror(errno));
    // Opening a directory for reading succeeds, so it is refused here, together with pipes and
    // devices.
    if (!S_ISREG(st.st_mode)) throw LayoutError(path, "", "not a regular file");
    auto tooLarge = [&path] {
        return LayoutError(path, "",
                           "larger than " + std::to_string(kMaxLayoutFileBytes >> 20) + " MiB");
    };
    // Refuses a file already too large before any of it is read into memory. A size of exactly the
    // limit is accepted.
    if (uint64_t(st.st_size) > kMaxLayoutFileBytes) throw tooLarge();
    // Read to the limit and one byte past it: the file may grow after it was measured.
    std::string text;
    std::array<char, 64 * 1024> buf;
    for (ssize_t n; (n = read(fd, buf.data(), buf.size())) != 0;) {
        // A read interrupted by a signal has failed without reaching the end, so it is tried again
        // instead of being reported.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw LayoutError(path, "",
                              std::string("cannot read the file: ") + std::strerror(errno));
        text.append(buf.data(), size_t(n));
        // Tested after each piece, so no more than one buffer of 64 KiB is ever held beyond the
        // limit.
        if (text.size() > kMaxLayoutFileBytes) throw tooLarge();
    }
    return text;
}

// Reads everything into local maps and merges them only at the end, so a file refused halfway adds
// nothing to the library. References to other files are left for resolve().
void LayoutLibrary::loadText(const std::string& text, const std::string& fileName) {
    // A mistake by the caller and not a fault in a file, hence a different exception type from
    // LayoutError.
    if (pack_) throw std::logic_error("layout files cannot be added to a loaded pack");
    Reader r(fileName);
    // Parsed once without the path callback; only a file that does not parse is parsed again with
    // it, to name where the fault is.
    json doc = json::parse(text, nullptr, false);
    ParsePath at;
    // With exceptions turned off, the first parse marks a failure by returning a discarded value.
    // The second parse meets the same fault, this time throwing, and by then the callback has
    // recorded the path.
    if (doc.is_discarded()) {
        try {
            doc = json::parse(text, [&at](int, json::parse_event_t e, json& parsed) {
                return at.event(e, parsed);
            });
        } catch (const json::out_of_range& e) {
            // This handler must come before the general one, whose type is the base of this one. A
            // number such as 1e999 is well formed but fits no double, so it gets its own message.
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
                       NodeDef def = parseNode(r, it.value(), sp, NodeKind::Symbol, 1);
                       // A symbol that names no class goes by its own key, the name under which
                       // instances refer to it.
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
    // merge() moves over only names not yet present and leaves the others behind. Names from
    // earlier files were refused above, so nothing stays behind here.
    symbols_.merge(symbols);
    templates_.merge(templates);
    sources_.merge(screens);
}

// Follows an object into the symbol it is an instance of and into its children, counting depth
// through both. An instance at depth 3 puts its symbol's definition at 4 and that definition's
// children at 5, so objects that are shallow as written can still be too deep together.
void LayoutLibrary::check(const NodeDef& def, std::vector<std::string>& stack, int depth) const {
    if (depth > kMaxLayoutDepth)
        throw LayoutError(def.file, def.path,
                          "objects nested deeper than " + std::to_string(kMaxLayoutDepth) +
                              ", counting the symbols they are instances of");
    if (!def.symbol.empty()) {
        const NodeDef* sym = findSymbol(def.symbol);
        if (!sym)
            throw LayoutError(def.file, def.path + "/symbol",
                              "unknown symbol \"" + def.symbol + "\"");
        // The stack holds the symbols open on the way down to this object, not every symbol seen.
        // Two instances of one symbol side by side are therefore fine, while A holding B holding A
        // is refused. Without this test such a loop would run on to the depth limit and be
        // reported as mere nesting.
        if (std::find(stack.begin(), stack.end(), def.symbol) != stack.end())
            throw LayoutError(def.file, def.path + "/symbol",
                              "symbol \"" + def.symbol + "\" contains itself");
        stack.push_back(def.symbol);
        check(*sym, stack, depth + 1);
        // Taken off again before the children and siblings are checked, because they lie beside
        // the symbol's content and not inside it.
        stack.pop_back();
    }
    for (const auto& c : def.children) check(c, stack, depth + 1);
}
void LayoutLibrary::resolve() {
    // Templates are expanded here only to bring out their faults; the results are dropped. This
    // also covers a template that no screen uses.
    for (const auto& [name, src] : templates_) {
        std::vector<std::string> chain{name};
        expand(src, chain);
    }
    for (const auto& [name, def] : symbols_) {
        // Starts with the symbol's own name, so a direct instance of itself among its children is
        // already found at the first step.
        std::vector<std::string> stack{name};
        // As a shared control is made: an instance of the symbol, at depth 1.
        check(def, stack, 2);
    }
    // Every screen is built and checked now, but kept only as written: it is built again when
    // it is entered, which costs less than holding all of them built.
    for (const auto& [label, src] : sources_) {
        std::vector<std::string> chain, stack;
        // Starts with no symbol open, as a screen is not one. check() removes what it adds, so the
        // same stack serves each top-level object in turn.
        for (const auto& c : expand(src, chain).children) check(c, stack, 1);
    }
}

}  // namespace tenring
