// Screens built on templates: a screen takes its base's objects, adds its own and patches objects
// of the base by their paths.
#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/Layout.h"
#include "engine/LayoutFields.h"

namespace tenring {
namespace {

using layout::forEachField;
using layout::isSetting;

// The object at a dotted path of child names among the nodes as written (not inside symbols).
NodeDef* findNode(std::vector<NodeDef>& nodes, const std::string& path) {
    // For "panel.title" the head is "panel" and the search goes on for "title" among its children.
    // The first sibling with the head's name decides; a later one of the same name is not tried.
    // The pointer is good only until the vector holding the node changes.
    const size_t dot = path.find('.');
    const std::string head = path.substr(0, dot);
    for (auto& n : nodes)
        if (n.name == head)
            return dot == std::string::npos ? &n : findNode(n.children, path.substr(dot + 1));
    return nullptr;
}

// A patch replaces every field it states and adds its children after the object's own.
void applyPatch(NodeDef& n, const NodeDef& p) {
    forEachField([&](const auto& f) {
        if constexpr (isSetting<std::decay_t<decltype(f)>>) {
            if (p.*f.member) n.*f.member = p.*f.member;
        } else if (f.patched && !(p.*f.member).empty()) {
            // An empty value counts as not stated, so a patch cannot clear such a field.
            n.*f.member = p.*f.member;
        }
    });
    // The timeline is swapped as a whole, with no merging of keys or actions.
    if (p.timeline) n.timeline = p.timeline;
    n.children.insert(n.children.end(), p.children.begin(), p.children.end());
}

}  // namespace

// Builds the base first by recursion, then layers this source on that copy: shared, children,
// patches. The templates themselves stay unchanged.
ScreenDef LayoutLibrary::expand(const ScreenSource& src, std::vector<std::string>& chain) const {
    ScreenDef out;
    if (!src.base.empty()) {
        const ScreenSource* base = findTemplate(src.base);
        if (!base) throw fault(src.file, src.path + "/base", "unknown base \"" + src.base + "\"");
        // chain holds the bases now being expanded. If A is built on B and B on A, a screen on A
        // gives A, B, then meets A again and fails here instead of recursing forever.
        if (std::find(chain.begin(), chain.end(), src.base) != chain.end())
            throw fault(src.file, src.path + "/base",
                        "base \"" + src.base + "\" is built on itself");
        chain.push_back(src.base);
        out = expand(*base, chain);
        chain.pop_back();
    }
    if (src.shared) out.shared = *src.shared;
    for (const auto& c : src.children) {
        // Searched afresh for each child, because an insert invalidates iterators and an earlier
        // child of this source may be the one named. Two children before "title" end up in written
        // order, both ahead of it.
        auto at = std::find_if(out.children.begin(), out.children.end(),
                               [&](const NodeDef& o) { return o.name == c.before; });
        if (!c.before.empty() && at == out.children.end())
            throw fault(c.file, c.path + "/before", "no object \"" + c.before + "\" to go below");
        // With an empty before, the search may have matched an unnamed object, so its result is
        // ignored and the child goes last.
        const auto to = c.before.empty() ? out.children.end() : at;
        if (c.parts.empty()) {
            out.children.insert(to, c);
            continue;
        }
        // The entry is replaced by the symbol's children, in the symbol's order whatever the order
        // of only. Without only all are taken; an empty only takes none.
        const NodeDef* parts = findSymbol(c.parts);
        if (!parts) throw fault(c.file, c.path + "/parts", "unknown symbol \"" + c.parts + "\"");
        std::vector<NodeDef> taken;
        for (const auto& part : parts->children)
            if (!c.only || std::count(c.only->begin(), c.only->end(), part.name))
                taken.push_back(part);
        if (c.only)
            for (const auto& name : *c.only)
                if (std::none_of(taken.begin(), taken.end(),
                                 [&name](const NodeDef& t) { return t.name == name; }))
                    throw fault(c.file, c.path + "/only",
                                "no object \"" + name + "\" in symbol \"" + c.parts + "\"");
        out.children.insert(to, taken.begin(), taken.end());
    }
    // Patches run after all children are in place, so they reach added objects and symbol parts
    // too. They apply in order, and a later one wins on the same field.
    for (const auto& patch : src.set)
        for (const auto& path : patch.paths) {
            NodeDef* n = findNode(out.children, path);
            if (!n)
                throw fault(src.file, patch.jsonPath,
                            "no object \"" + path + "\" to set" +
                                (src.base.empty() ? "" : " in base \"" + src.base + "\""));
            applyPatch(*n, patch.node);
        }
    // Replaces the file name the base's expansion left in out.
    out.file = src.file;
    return out;
}

ScreenDef LayoutLibrary::screen(const std::string& label) const {
    const ScreenSource* src = findSource(label);
    if (!src) throw std::out_of_range("no layout for screen \"" + label + "\"");
    std::vector<std::string> chain;
    ScreenDef out = expand(*src, chain);
    out.label = label;
    return out;
}

}  // namespace tenring
