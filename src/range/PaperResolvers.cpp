#include "range/PaperResolvers.h"

#include "range/RowTasks.h"

namespace tenring::range {

void resolvePaper(GameRoot&, const PaperResolverRow&) {
    // Armed with the shot cycle: target test, two decals, kick; else scene test and kick.
}

void definePaperResolvers(GameRoot& root) {
    defineRowTasks<PaperResolverRow>(root, kPaperResolvers, resolvePaper);
}

}  // namespace tenring::range
