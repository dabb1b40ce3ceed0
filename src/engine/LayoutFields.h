#pragma once
// The fields of a layout object, each listed once: its key in a layout file, where NodeDef keeps
// it and what it sets on the display object. Reading a file, patching a template's object, building
// objects and packing all walk this list, so a field added here is read, patched, built and packed.
// An object's children, timeline and origin are its structure, not fields: each job walks them.
#include <optional>
#include <string>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Layout.h"

namespace tenring::layout {

// Where a field may be written: on every object, only on a symbol or only on a screen's own
// object.
enum class On { Any, Symbol, ScreenChild };

// A setting of the object, absent unless the layout states it; a patch replaces it whole.
template <class T>
struct Setting {
    const char* key;  // null: read under another key (the text's content, under "text")
    std::optional<T> NodeDef::*member;
    void (*apply)(DisplayObject&, const T&);  // null: it shapes the screen, not the object
    bool afterChildren = false;               // a size scales the object with everything it holds
    On on = On::Any;
};

// A name the object is known by or refers to; empty unless the layout states it. The builder
// reads these itself: a symbol is built first, a mask names a child built after it.
struct Name {
    const char* key;
    std::string NodeDef::*member;
    On on = On::Any;
    bool patched = true;  // a patch replaces it
};

// Calls `visit` with every field, in the order the pack keeps them.
template <class Visit>
void forEachField(Visit&& visit) {
    visit(Name{"name", &NodeDef::name});
    visit(Name{"symbol", &NodeDef::symbol});
    visit(Name{"class", &NodeDef::className, On::Symbol, false});
    visit(Setting<double>{"x", &NodeDef::x, [](DisplayObject& o, const double& v) { o.x = v; }});
    visit(Setting<double>{"y", &NodeDef::y, [](DisplayObject& o, const double& v) { o.y = v; }});
    visit(Setting<double>{"scaleX", &NodeDef::scaleX,
                          [](DisplayObject& o, const double& v) { o.scaleX = v; }});
    visit(Setting<double>{"scaleY", &NodeDef::scaleY,
                          [](DisplayObject& o, const double& v) { o.scaleY = v; }});
    visit(Setting<double>{"rotation", &NodeDef::rotation,
                          [](DisplayObject& o, const double& v) { o.rotation = v; }});
    visit(Setting<double>{"alpha", &NodeDef::alpha,
                          [](DisplayObject& o, const double& v) { o.alpha = v; }});
    visit(Setting<double>{"width", &NodeDef::width,
                          [](DisplayObject& o, const double& v) { o.setWidth(v); }, true});
    visit(Setting<double>{"height", &NodeDef::height,
                          [](DisplayObject& o, const double& v) { o.setHeight(v); }, true});
    visit(Setting<bool>{"visible", &NodeDef::visible,
                        [](DisplayObject& o, const bool& v) { o.visible = v; }});
    visit(Setting<bool>{"takesTaps", &NodeDef::takesTaps,
                        [](DisplayObject& o, const bool& v) { o.takesTaps = v; }});
    visit(Setting<bool>{"childrenTakeTaps", &NodeDef::childrenTakeTaps,
                        [](DisplayObject& o, const bool& v) { o.childrenTakeTaps = v; }});
    visit(Setting<bool>{"smooth", &NodeDef::smooth,
                        [](DisplayObject& o, const bool& v) { o.smooth = v; }});
    visit(Setting<std::vector<Shape>>{
        "shapes", &NodeDef::shapes,
        [](DisplayObject& o, const std::vector<Shape>& v) { o.shapes = v; }});
    visit(Setting<TextField>{"text", &NodeDef::text,
                             [](DisplayObject& o, const TextField& v) { o.text = v; }});
    visit(Setting<std::string>{nullptr, &NodeDef::textContent,
                               [](DisplayObject& o, const std::string& v) { o.setText(v); }});
    visit(
        Setting<Rect>{"clip", &NodeDef::clip, [](DisplayObject& o, const Rect& v) { o.clip = v; }});
    visit(Name{"mask", &NodeDef::mask});
    visit(Name{"before", &NodeDef::before, On::ScreenChild, false});
    visit(Name{"parts", &NodeDef::parts, On::ScreenChild, false});
    visit(
        Setting<std::vector<std::string>>{"only", &NodeDef::only, nullptr, false, On::ScreenChild});
}

// Whether a field written `on` is read on an object of this kind.
constexpr bool readOn(On on, bool symbol, bool screenChild) {
    return on == On::Any || (on == On::Symbol && symbol) || (on == On::ScreenChild && screenChild);
}

// Whether F is a Setting (else a Name).
template <class F>
constexpr bool isSetting = requires(F f) {
    f.apply;
};

}  // namespace tenring::layout
