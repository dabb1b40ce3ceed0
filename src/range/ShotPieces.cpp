/*
 * Brings a root's shot handling together in one call: the row families register through their own
 * define functions, and the four single tasks are bound here to plain functions.
 */
#include "range/Aim.h"
#include "range/BonusResolvers.h"
#include "range/DrillResolvers.h"
#include "range/FireButton.h"
#include "range/FireHandlers.h"
#include "range/Holes.h"
#include "range/PaperResolvers.h"
#include "range/RingTasks.h"
#include "range/ShotStatistics.h"
#include "range/ShotTasks.h"
#include "shell/GameRoot.h"

namespace tenring {

void defineShotPieces(GameRoot& root, range::WeaponSounds weapons) {
    // The sounds are handed on by move, so `weapons` must not be read after this line.
    range::defineFireHandlers(root, std::move(weapons));
    range::defineFireButton(root);
    range::definePaperResolvers(root);
    range::defineDrillResolvers(root);
    range::defineBonusResolvers(root);
    range::defineRingTasks(root);
    // The lambdas hold the root by reference, so it must outlive the tasks and stay at the same
    // address.
    root.defineTask(range::arrayFrame, [&root] { range::visitHoles(root); });
    root.defineTask(range::stats1a, [&root] { range::countPaperShot(root); });
    // Both plate tasks share countPlateShot and differ only in the layout they pass.
    root.defineTask(range::stats1b,
                    [&root] { range::countPlateShot(root, range::PlateLayout::PlateRow); });
    root.defineTask(range::stats1c,
                    [&root] { range::countPlateShot(root, range::PlateLayout::PlatesOnStands); });
}

}  // namespace tenring
