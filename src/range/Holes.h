#pragma once
#include <string_view>

#include "engine/Geometry.h"

namespace tenring {

class DisplayObject;
class GameRoot;

namespace range {

// The bullet-hole symbol: 1 x 1, centred on its origin.
inline constexpr const char* kHoleSymbol = "hole";

// Makes a `hole` decal of size x size and adds it on top of the parent's content.
DisplayObject& makeHole(GameRoot& root, std::string_view parent, double size);
// `arrayFrame`: visits every entry of `root.holes` and changes nothing.
void visitHoles(const GameRoot& root);

}  // namespace range
}  // namespace tenring
