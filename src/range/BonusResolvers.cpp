#include "range/BonusResolvers.h"

#include "range/RowTasks.h"

namespace tenring::range {

void resolveBonus(GameRoot&, const BonusResolverRow&) {
    // Armed with the bonus range: targets in order, else the scene; park, kick and shake.
}

void defineBonusResolvers(GameRoot& root) {
    defineRowTasks<BonusResolverRow>(root, kBonusResolvers, resolveBonus);
}

}  // namespace tenring::range
