#include "range/Holes.h"

#include <memory>

#include "shell/GameRoot.h"

namespace tenring::range {

DisplayObject& makeHole(GameRoot& root, std::string_view parent, double size) {
    DisplayObject& into = root.obj(parent);
    // The decal wraps the symbol in an object of its own allocation, so the weak reference that
    // `holes` keeps holds on to a control block only once the screen is gone, not to the decal.
    std::shared_ptr<DisplayObject> decal(new DisplayObject(kHoleSymbol));
    decal->addChild(root.layouts.makeSymbol(kHoleSymbol, &root.engine));
    decal->setWidth(size);
    decal->setHeight(size);
    decal->takesTaps = decal->childrenTakeTaps = false;
    decal->minDrawnSize = kHoleLeastDrawn;
    into.addChild(decal);
    root.holes.push_back(decal);
    return *decal;
}

void visitHoles(const GameRoot& root) {
    // The walk looks at each entry and changes nothing.
    for ([[maybe_unused]] const auto& entry : root.holes) {
    }
}

}  // namespace tenring::range
