#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/AssetFiles.h"
#include "engine/DisplayObject.h"
#include "engine/Timeline.h"

namespace tenring {

// A layout file refused: names the file and the JSON path of the fault.
class LayoutError : public std::runtime_error {
  public:
    LayoutError(const std::string& file, const std::string& jsonPath, const std::string& what)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + what),
          file(file),
          jsonPath(jsonPath) {}
    std::string file, jsonPath;
};

// How deep objects may be nested: a screen's own objects are at depth 1, and each child and each
// symbol an object is an instance of is one deeper (the shipped screens need under 20).
constexpr int kMaxLayoutDepth = 64;
// The largest layout file read; the shipped ones are well under 1 MiB.
constexpr uint64_t kMaxLayoutFileBytes = uint64_t(16) << 20;

// The text of a layout file; throws LayoutError for what is not a regular file, or is too large.
std::string readLayoutFile(const std::string& path);

// One object of a layout: its own settings, or an instance of a symbol with overrides.
struct NodeDef {
    std::string name;
    std::string symbol;     // instance of this symbol, when set
    std::string className;  // a symbol's class name
    std::optional<double> x, y, scaleX, scaleY, rotation, alpha;
    std::optional<double> width, height;  // scale the instance to this size
    std::optional<bool> visible, takesTaps, childrenTakeTaps, smooth;
    std::optional<std::vector<Shape>> shapes;
    std::optional<TextField> text;           // the whole text field
    std::optional<std::string> textContent;  // only the content of the symbol's text field
    std::optional<Rect> clip;
    std::string mask;    // the child used as this object's mask
    std::string before;  // a screen's own object goes below this object of its base
    // An entry of a screen that stands, in its place, for the children of this symbol, each keeping
    // its name: controls that several screens place alike are written once.
    std::string parts;
    std::optional<std::vector<std::string>> only;  // of those children, only these
    std::vector<NodeDef> children;
    std::shared_ptr<const TimelineDef> timeline;
    std::string file, path;  // where it was defined, for messages
};

struct ScreenDef {
    std::string label;
    std::vector<std::string> shared;  // shared controls this screen shows
    std::vector<NodeDef> children;
    std::string file;
};

// A screen or template as written. A screen built on a template ("base") takes the template's
// objects and shared controls, adds its own objects after them and then patches objects by their
// dotted path ("set"), so screens that share a body state only what differs.
struct ScreenSource {
    // The fields of one object at one or more paths ("a.b, c.d") replaced, its children added.
    struct Patch {
        std::vector<std::string> paths;
        NodeDef node;
        std::string jsonPath;
    };
    std::string base;
    std::optional<std::vector<std::string>> shared;
    std::vector<NodeDef> children;
    std::vector<Patch> set;
    std::string file, path;
};

// Every symbol and screen of a set of layout files. A file holds up to three objects:
//   "symbols":   name -> object (with "class"), drawn once and instanced by "symbol"
//   "templates": name -> screen body that screens build on; never a screen itself
//   "screens":   label -> screen body
// A screen body: "base" (a template), "shared" (shared controls), "children" (objects after the
// base's, or below the base object named by their "before"; an entry {"parts": symbol, "only":
// [names]} stands for that symbol's children, or only those named), "set" (object path, or several
// separated by commas -> the fields to replace there and children to add).
// Reading a library loaded from a pack fills its caches, so one thread at a time uses it.
class LayoutLibrary {
  public:
    // Loads every *.json file of the folder; throws LayoutError on the first fault.
    void loadFolder(const std::string& dir);
    void loadFile(const std::string& path);
    void loadText(const std::string& text, const std::string& fileName);
    // Builds every screen from its base and checks that every base, patched path and symbol
    // reference resolves and none refers to itself; throws LayoutError. Screens are read after it.
    void resolve();

    // Loads a pack that writePack made from checked layouts: nothing is checked again, and each
    // symbol, template and screen is read from it when first asked for. Replaces what was loaded;
    // throws LayoutError for a file that is not such a pack or is damaged. The file is opened by
    // `files` and kept open.
    void loadPack(const std::string& path, const AssetFiles& files = AssetFiles::plain());
    // Writes every symbol, template and screen in the compact form loadPack reads (the file is
    // replaced whole, or left as it was on a failure, which throws std::runtime_error).
    void writePack(const std::string& path) const;

    struct Pack;  // a loaded pack: its open file and where each record lies in it

    bool hasSymbol(const std::string& name) const { return findSymbol(name) != nullptr; }
    bool hasScreen(const std::string& label) const { return findSource(label) != nullptr; }
    // A screen built from its source (screens are checked by resolve() but built when asked).
    ScreenDef screen(const std::string& label) const;
    const NodeDef& symbol(const std::string& name) const;
    std::vector<std::string> screenLabels() const;

    // Makes the display objects of a symbol or of a node.
    std::shared_ptr<DisplayObject> makeSymbol(const std::string& name, TimelineHost* host,
                                              const std::string& instanceName = {}) const;
    std::shared_ptr<DisplayObject> make(const NodeDef& def, TimelineHost* host) const;

  private:
    // A fault of an object from `file`; from a pack, it names the pack (what is in one was
    // checked when it was made, so a fault there is damage).
    LayoutError fault(const std::string& file, const std::string& path,
                      const std::string& what) const;
    void build(DisplayObject& obj, const NodeDef& def, TimelineHost* host, int depth) const;
    // `depth`: of the object `def` makes (kMaxLayoutDepth).
    void check(const NodeDef& def, std::vector<std::string>& stack, int depth) const;
    ScreenDef expand(const ScreenSource& src, std::vector<std::string>& chain) const;
    // What is loaded, read from the pack on first use; null when there is no such name.
    const NodeDef* findSymbol(const std::string& name) const;
    const ScreenSource* findTemplate(const std::string& name) const;
    const ScreenSource* findSource(const std::string& label) const;

    std::shared_ptr<const Pack> pack_;
    // Parsed from the layout files, or read from the pack so far.
    mutable std::map<std::string, NodeDef> symbols_;
    mutable std::map<std::string, ScreenSource> templates_, sources_;
};

}  // namespace tenring
