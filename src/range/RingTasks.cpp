#include "range/RingTasks.h"

#include <array>
#include <string>

#include "range/RowTasks.h"
#include "range/Shot.h"

namespace tenring::range {
namespace {

// `bod1` ... `bod10`, by ring number.
const std::string& ringName(int ring) {
    static const std::array<std::string, 11> names = [] {
        std::array<std::string, 11> n;
        for (int k = 1; k <= 10; ++k) n[size_t(k)] = "bod" + std::to_string(k);
        return n;
    }();
    return names[size_t(ring)];
}

}  // namespace

void scoreRings(GameRoot& root, const RingTaskRow& row) {
    if (parked(root.obj(kShotPoint))) return;
    const Point shot = shotPoint(root);
    // A screen without the target (every task is listed from the launch on) stops here cheaply.
    const DisplayObject* target = root.need(kTarget);
    if (!target) return;
    // Outer rings first; where two bands touch the lower number wins.
    for (int ring = row.firstRing; ring <= 10; ++ring) {
        const DisplayObject* band = target->child(ringName(ring));
        // Not there: the screen's own lookup notes the miss and stops the task.
        if (!band) band = &root.obj(std::string(kTarget) + "." + ringName(ring));
        if (!band->hitTestPoint(shot)) continue;
        root.cpuScore += uint32_t(ring);
        root.shotPoints = uint32_t(ring);
        if (ring == 10) playOn(root, row.notification);
        return;
    }
}

void defineRingTasks(GameRoot& root) {
    defineRowTasks<RingTaskRow>(root, kRingTasks, scoreRings);
}

}  // namespace tenring::range
