#include "range/FireHandlers.h"

#include "shell/GameRoot.h"

namespace tenring::range {

void fire(GameRoot&, const FireHandlerRow&) {
    // Armed with the shot cycle: shot point, weapon sound, animations, firing sound, vibration.
}

void defineFireHandlers(GameRoot& root) {
    for (const FireHandlerRow& row : kFireHandlers)
        root.defineHandler(row.name, [&root, &row](const PointerInfo&) { fire(root, row); });
}

}  // namespace tenring::range
