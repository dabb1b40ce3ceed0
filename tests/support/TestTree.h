#pragma once
// Small display trees for the engine tests and the benchmarks.
#include <memory>
#include <string>

#include "engine/DisplayObject.h"

namespace tenring::test {

inline Shape rectShape(double x, double y, double w, double h, Color fill = {255, 255, 255, 255}) {
    Shape s;
    s.kind = ShapeKind::Rect;
    s.x = x, s.y = y, s.w = w, s.h = h;
    s.fill.from = fill;
    return s;
}

inline Shape circleShape(double x, double y, double r, Color fill = {255, 255, 255, 255}) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.x = x, s.y = y, s.r = r;
    s.fill.from = fill;
    return s;
}

// An object at (x, y) drawing a w x h rectangle from its own origin.
inline std::shared_ptr<DisplayObject> box(const std::string& name, double x, double y, double w,
                                          double h) {
    auto o = std::make_shared<DisplayObject>(name);
    o->x = x, o->y = y;
    o->shapes.push_back(rectShape(0, 0, w, h));
    return o;
}

// Adds a box as the last (topmost) child of parent and returns it.
inline DisplayObject& addBox(DisplayObject& parent, const std::string& name, double x, double y,
                             double w, double h) {
    return *parent.addChild(box(name, x, y, w, h));
}

// Adds an empty object as the last (topmost) child of parent and returns it.
inline std::shared_ptr<DisplayObject> addGroup(DisplayObject& parent, const std::string& name) {
    return parent.addChild(std::make_shared<DisplayObject>(name));
}

// The first object of the tree, in drawing order, with that name; null when none.
inline DisplayObject* named(DisplayObject& root, const std::string& name) {
    DisplayObject* found = nullptr;
    forEachInTree(root, [&](DisplayObject& o) {
        if (!found && o.name == name) found = &o;
    });
    return found;
}

}  // namespace tenring::test
