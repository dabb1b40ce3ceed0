#include "range/KickSets.h"

namespace tenring::range {

void kick(GameRoot&, const Kick&, bool) {
    // Armed with the shot cycle: recoil x, then recoil y, then the two tweens of the scene.
}

}  // namespace tenring::range
