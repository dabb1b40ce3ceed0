#pragma once
#include <string_view>

#include "engine/Geometry.h"

namespace tenring {

class DisplayObject;
class GameRoot;

namespace range {

// The bullet-hole symbol: 1 x 1, centred on its origin.
inline constexpr const char* kHoleSymbol = "hole";
// However small the decal, its mark is drawn at least this many stage units (pixels on a 1334 x 750
// screen) across its narrower side, so that at least 6 pixels show it wherever its edges fall on
// the pixel grid: the smallest holes would otherwise be a pixel or less.
inline constexpr double kHoleLeastDrawn = 7;

// Makes a `hole` decal of size x size and adds it on top of the parent's content.
DisplayObject& makeHole(GameRoot& root, std::string_view parent, double size);
// `arrayFrame`: visits every entry of `root.holes` and changes nothing.
void visitHoles(const GameRoot& root);

}  // namespace range
}  // namespace tenring
