#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/NamedList.h"
#include "engine/Shape.h"
#include "engine/TextField.h"

namespace tenring {

class Timeline;
class DisplayObject;

// Counts every change to anything drawn, anywhere in any display tree: a window that drew the
// picture at one count need not draw again while the count stays. One counter for all trees keeps a
// change as cheap as an increment; a change to a tree that is not shown only costs a redraw.
class DisplayChanges {
  public:
    static uint64_t count() { return count_; }
    static void mark() { ++count_; }
    // Counts the changes to child lists alone (what lies where in a tree).
    static uint64_t structure() { return structure_; }
    static void markStructure() {
        ++structure_;
        ++count_;
    }
    // Changes made while one lives are not counted: for a tree built aside and never shown, so
    // that nothing shown looks changed.
    class Unseen {
      public:
        Unseen() : count_(DisplayChanges::count_), structure_(DisplayChanges::structure_) {}
        ~Unseen() {
            DisplayChanges::count_ = count_;
            DisplayChanges::structure_ = structure_;
        }
        Unseen(const Unseen&) = delete;
        Unseen& operator=(const Unseen&) = delete;

      private:
        uint64_t count_, structure_;
    };

  private:
    static inline uint64_t count_ = 1;
    static inline uint64_t structure_ = 1;
};

// A drawn property: reads as its value, and an assignment that changes it marks the display changed.
template <class T>
class Drawn {
  public:
    Drawn(T v = T{}) : v_(v) {}  // NOLINT: reads and writes like the plain value
    operator T() const { return v_; }
    T get() const { return v_; }
    Drawn& operator=(T v) {
        if (!(v == v_)) {
            v_ = v;
            DisplayChanges::mark();
        }
        return *this;
    }
    Drawn& operator=(const Drawn& o) { return *this = o.v_; }
    Drawn& operator+=(T d) { return *this = T(v_ + d); }
    Drawn& operator-=(T d) { return *this = T(v_ - d); }
    Drawn& operator*=(T d) { return *this = T(v_ * d); }
    Drawn& operator/=(T d) { return *this = T(v_ / d); }

  private:
    T v_;
};

// Written to JSON (the runner's `prop`) as the plain value.
template <class Json, class T>
void to_json(Json& j, const Drawn<T>& v) {
    j = v.get();
}

enum class PointerEvent { Click, Tap, Down, Up, Outside };
constexpr size_t kPointerEventCount = 5;
const char* pointerEventName(PointerEvent e);
std::optional<PointerEvent> pointerEventFromName(std::string_view name);

struct PointerInfo {
    double stageX = 0, stageY = 0;
    DisplayObject* target = nullptr;
};

using Handler = std::function<void(const PointerInfo&)>;
using HandlerList = NamedList<Handler>;

// A node of the display tree: position, scale, rotation, opacity, visibility, tap flags, an optional
// mask, and content (shapes, a text field, children, a timeline).
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    using Ptr = std::shared_ptr<DisplayObject>;

    explicit DisplayObject(std::string name = {});
    ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    std::string name;
    std::string className;  // the symbol it was made from; frame actions are bound to it
    Drawn<double> x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    Drawn<bool> visible = true;
    bool takesTaps = true;         // the object itself can be the target of a press
    bool childrenTakeTaps = true;  // its children can be targets
    Drawn<bool> isMask = false;    // used as another object's mask: never drawn or hit itself
    std::vector<Shape> shapes;
    std::optional<TextField> text;
    std::optional<Rect> clip;  // in own coordinates
    std::unique_ptr<Timeline> timeline;
    // Drawn at least this many stage units across its narrower side, scaled about its origin (art that must stay
    // visible however small its box); its box, bounds and hit tests keep the size it has. 0: none.
    double minDrawnSize = 0;
    // Drawn on a finer grid of its own and filtered down to the screen, so lines thinner than a
    // pixel stay whole and every edge is smoothed (a small view that must show fine detail).
    bool smooth = false;
    // Drawn over the children and moved, masked and faded with them, yet no child: no path finds
    // it, and no hit test, bound or tap sees it (readouts laid over the art).
    Ptr adornment;

    // Children, drawn in order (last on top).
    const std::vector<Ptr>& children() const { return children_; }
    DisplayObject* parent() const { return parent_; }
    Ptr addChild(Ptr child);
    Ptr addChildAt(Ptr child, size_t index);
    Ptr removeChild(DisplayObject* child);
    void removeAllChildren();
    DisplayObject* child(std::string_view name) const;
    // A dotted path of child names below this object ("panel.button"); null when absent.
    DisplayObject* find(std::string_view path) const;
    size_t indexOf(const DisplayObject* child) const;

    void setMask(const Ptr& mask);
    DisplayObject* mask() const { return mask_.lock().get(); }

    Matrix localMatrix() const { return Matrix::compose(x, y, scaleX, scaleY, rotation); }
    Matrix stageMatrix() const;
    Point localToStage(Point p) const { return stageMatrix().apply(p); }
    Point stageToLocal(Point p) const { return stageMatrix().inverse().apply(p); }

    // Bounds of the drawn content and the children, in own coordinates (empty when nothing drawn).
    Rect contentBounds() const;
    Rect stageBounds() const;
    // Size in the parent's coordinates; setting it scales the object.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Whether the stage point lies on the drawn shape of this object or of any visible child.
    bool hitTestPoint(Point stage) const;
    // Whether the two objects' stage bounding boxes overlap.
    bool hitTestObject(const DisplayObject& other) const;
    // Visible, not fully transparent along all its ancestors, and overlapping the stage.
    bool shown() const;

    HandlerList& handlers(PointerEvent e) { return handlers_[size_t(e)]; }
    const HandlerList& handlers(PointerEvent e) const { return handlers_[size_t(e)]; }

    // Tells the renderer that something it caches (shapes, text) changed.
    void touchContent() { DisplayChanges::mark(); }
    void setText(const std::string& t);

  private:
    bool hitLocal(Point local) const;
    void addBoundsInto(BoundsBuilder& bb, const Matrix& toTarget) const;

    DisplayObject* parent_ = nullptr;
    std::vector<Ptr> children_;
    std::weak_ptr<DisplayObject> mask_;
    std::array<HandlerList, kPointerEventCount> handlers_;
};

// Depth-first visit of a subtree (parents before children).
void forEachInTree(DisplayObject& root, const std::function<void(DisplayObject&)>& visit);

}  // namespace tenring
