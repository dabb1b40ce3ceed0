#include "range/Aim.h"
#include "range/BonusResolvers.h"
#include "range/DrillResolvers.h"
#include "range/FireHandlers.h"
#include "range/PaperResolvers.h"
#include "range/RingTasks.h"
#include "range/ShotTasks.h"
#include "shell/GameRoot.h"

namespace tenring {

void defineShotPieces(GameRoot& root) {
    range::defineFireHandlers(root);
    range::definePaperResolvers(root);
    range::defineDrillResolvers(root);
    range::defineBonusResolvers(root);
    range::defineRingTasks(root);
    // The shot statistics and the decal walk are armed with the shot cycle.
    for (const char* t : {range::arrayFrame, range::stats1a, range::stats1b, range::stats1c})
        root.defineTask(t, [] {});
}

}  // namespace tenring
