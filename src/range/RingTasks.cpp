#include "range/RingTasks.h"

#include "range/RowTasks.h"

namespace tenring::range {

void scoreRings(GameRoot&, const RingTaskRow&) {
    // Armed with the shot cycle: the first ring under the shot point adds its number.
}

void defineRingTasks(GameRoot& root) {
    defineRowTasks<RingTaskRow>(root, kRingTasks, scoreRings);
}

}  // namespace tenring::range
