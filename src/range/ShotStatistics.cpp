#include "range/ShotStatistics.h"

#include <string>

#include "profile/SaveRecord.h"
#include "range/DrillResolvers.h"
#include "range/Shot.h"
#include "shell/GameRoot.h"

namespace tenring::range {
namespace {

// Adds one to a count of the statistics record (an absent count counts from 0) and logs it.
void count(GameRoot& root, const char* field, const char* logLine) {
    const double n = root.saved.field("savedSNstats", field).number().value_or(0);
    saveRecord(root.openStore(), root.saved, "levelSt1", {{field, n + 1}});
    root.engine.log().write(logLine);
}

}  // namespace

void countPaperShot(GameRoot& root) {
    // The task stays registered on the select screens, which have no scene: a look, not a miss.
    if (!root.find(kScene) || parked(root.obj(kShotPoint))) return;
    const Point shot = shotPoint(root);
    if (root.obj(std::string(kTarget) + ".stat1").hitTestPoint(shot))
        count(root, "SF1", "hit");
    else if (root.obj(kScene).hitTestPoint(shot))
        count(root, "SM1", "miss");
}

void countPlateShot(GameRoot& root, PlateLayout layout) {
    if (parked(root.obj(kShotPoint))) return;
    const Point shot = shotPoint(root);
    if (onPlate(root, layout, shot))
        count(root, "SF1", "hit");
    else if (root.obj(kScene).hitTestPoint(shot))
        count(root, "SM1", "miss");
}

}  // namespace tenring::range
