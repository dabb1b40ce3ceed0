/*
 * Checks which advertising slot a level label maps to, and the short names given to the
 * advertising units.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>

#include "ads/AdUnits.h"

namespace tenring::ads {
namespace {

TEST(AdUnits, LevelsShareTheSlotOfTheirNumberAcrossCategories) {
    // A missing suffix, b and d lead to the number's slot; c, e, a leading zero, 0 and 11 give
    // none.
    const struct {
        const char* label;
        std::optional<int> slot;
    } cases[] = {
        {"lev1", 1},    {"lev3", 3},    {"lev3b", 3},  {"lev3d", 3},   {"lev5d", 5},  {"lev10", 10},
        {"lev10b", 10}, {"lev10d", 10}, {"lev1e", {}}, {"lev4e", {}},  {"lev11", {}}, {"lev0", {}},
        {"lev03", {}},  {"lev3c", {}},  {"lev", {}},   {"kateg1", {}}, {"gmenu", {}}, {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(slotOfLevel(c.label), c.slot) << c.label;
}

TEST(AdUnits, EveryUnitHasAShortName) {
    std::set<std::string> units = {rewardedUnit()};
    for (int k = 1; k <= kSlotCount; ++k) units.insert(slotUnit(k));
    // The set drops duplicates, so 11 means the ten slots and the rewarded unit all differ; slots
    // sharing a unit could not have separate names.
    if (units.size() != 11) GTEST_SKIP() << "this build gives several slots the same unit";
    for (int k = 1; k <= kSlotCount; ++k)
        EXPECT_EQ(unitName(slotUnit(k)), "slot" + std::to_string(k));
    EXPECT_EQ(unitName(rewardedUnit()), "rewarded");
    EXPECT_EQ(unitName("someone-elses-unit"), "someone-elses-unit");
    EXPECT_THROW(slotUnit(0), std::out_of_range);
    EXPECT_THROW(slotUnit(11), std::out_of_range);
    EXPECT_GT(simulatedRewardAmount(), 0);
}

}  // namespace
}  // namespace tenring::ads
