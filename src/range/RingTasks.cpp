#include "range/RingTasks.h"

#include <array>
#include <string>

#include "range/RowTasks.h"
#include "range/Shot.h"

namespace tenring::range {
namespace {

// `mc_rangeScene.mc_in.t1.bod1` ... `bod10`, by ring number.
const std::string& ringPath(int ring) {
    static const std::array<std::string, 11> paths = [] {
        std::array<std::string, 11> p;
        for (int k = 1; k <= 10; ++k)
            p[size_t(k)] = std::string(kTarget) + ".bod" + std::to_string(k);
        return p;
    }();
    return paths[size_t(ring)];
}

}  // namespace

void scoreRings(GameRoot& root, const RingTaskRow& row) {
    const Point shot = shotPoint(root);
    // Outer rings first; where two bands touch the lower number wins.
    for (int ring = row.firstRing; ring <= 10; ++ring) {
        if (!root.obj(ringPath(ring)).hitTestPoint(shot)) continue;
        root.cpuScore += uint32_t(ring);
        if (ring == 10) playOn(root, row.notification);
        return;
    }
}

void defineRingTasks(GameRoot& root) {
    defineRowTasks<RingTaskRow>(root, kRingTasks, scoreRings);
}

}  // namespace tenring::range
