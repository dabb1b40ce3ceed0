// The display objects of a layout: a symbol's content, then the object's own settings, its
// children, and what depends on them (a mask, a timeline, a size).
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/Layout.h"
#include "engine/LayoutFields.h"

namespace tenring {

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
    build(*obj, def, host, 1);
    if (obj->timeline) obj->timeline->enterCurrentFrame();
    return obj;
}

void LayoutLibrary::build(DisplayObject& obj, const NodeDef& def, TimelineHost* host,
                          int depth) const {
    // Checked when the layouts loaded; a pack's records are not, and one may nest without end.
    if (depth > kMaxLayoutDepth)
        throw fault(def.file, def.path,
                    "objects nested deeper than " + std::to_string(kMaxLayoutDepth));
    // A symbol's own content first, then the instance's overrides.
    if (!def.symbol.empty()) {
        const NodeDef* sym = findSymbol(def.symbol);
        if (!sym)
            throw fault(def.file, def.path + "/symbol", "unknown symbol \"" + def.symbol + "\"");
        build(obj, *sym, host, depth + 1);
        obj.className = sym->className;
    } else if (!def.className.empty()) {
        obj.className = def.className;
    }
    if (!def.name.empty()) obj.name = def.name;
    auto settings = [&](bool afterChildren) {
        layout::forEachField([&](const auto& f) {
            if constexpr (layout::isSetting<std::decay_t<decltype(f)>>)
                if (f.apply && f.afterChildren == afterChildren && def.*f.member)
                    f.apply(obj, *(def.*f.member));
        });
    };
    settings(false);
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
    settings(true);
    obj.touchContent();
}

}  // namespace tenring
