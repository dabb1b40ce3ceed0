#include "range/DrillResolvers.h"

#include "range/RowTasks.h"

namespace tenring::range {

void resolveDrill(GameRoot&, const DrillResolverRow&) {
    // Armed with the plate drills: plates (and stands) in order, else the scene; park and kick.
}

void defineDrillResolvers(GameRoot& root) {
    defineRowTasks<DrillResolverRow>(root, kDrillResolvers, resolveDrill);
}

}  // namespace tenring::range
