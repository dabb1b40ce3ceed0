#include "levels/LevelSpec.h"

#include <array>

namespace tenring {
namespace {

// label, category, drill, weapon field, fire handler, bounds, ring task, resolver, result tasks,
// statistics task, menu handler, finish handler, close handler, ad slot, scene mask, close-up mask
// clang-format off
constexpr std::array<LevelSpec, 34> kLevels = {{
    {"lev1", 1, false, "equip1", "rpClick", "followKeep", "metaBod1", "moveBulletBullet", {"cpuScore1", "saveScore1"}, "stats1a", "m1Click", "mfClick1", nullptr, 1, false, true},
    {"lev2", 1, false, "equip1", "rpClick", "followKeep", "metaBod2", "moveBulletBullet2", {"cpuScore1", "saveScore2"}, "stats1a", "m1Click", "mfClick1", nullptr, 2, false, true},
    {"lev3", 1, false, "equip1", "rpClick", "followKeep", "metaBod3", "moveBulletBullet3", {"cpuScore1", "saveScore3"}, "stats1a", "m1Click", "mfClick1", nullptr, 3, false, true},
    {"lev4", 1, false, "equip1", "rpClick", "followKeep", "metaBod4", "moveBulletBullet4", {"cpuScore1", "saveScore4"}, "stats1a", "m1Click", "mfClick1", nullptr, 4, false, true},
    {"lev6", 1, false, "equip1", "rpClick", "followKeep", "metaBod1", "moveBulletBullet4", {"cpuScore1", "saveScore6"}, "stats1a", "m1Click", "mfClick1", nullptr, 6, false, true},
    {"lev7", 1, false, "equip1", "rpClick", "followKeep", "metaBod2", "moveBulletBullet5", {"cpuScore1", "saveScore7"}, "stats1a", "m1Click", "mfClick1", nullptr, 7, false, true},
    {"lev8", 1, false, "equip1", "rpBClick", "followKeep", "metaBod3", "moveBulletBullet6", {"cpuScore1", "saveScore8"}, "stats1a", "m1Click", "mfClick1", nullptr, 8, false, true},
    {"lev9", 1, false, "equip1", "rpClick", "followKeep", "metaBod4", "moveBulletBullet7", {"cpuScore1", "saveScore9"}, "stats1a", "m1Click", "mfClick1", nullptr, 9, false, true},
    {"lev1b", 2, false, "equip2", "rClick", "followKeep2", "metaBod1", "moveBulletBulletSa1", {"cpuScore1", "saveScore1b"}, "stats1a", "m1Clickb", "mfClick1b", nullptr, 1, true, true},
    {"lev2b", 2, false, "equip2", "rClick", "followKeep2", "metaBod2", "moveBulletBulletSa2", {"cpuScore1", "saveScore2b"}, "stats1a", "m1Clickb", "mfClick1b", nullptr, 2, true, true},
    {"lev3b", 2, false, "equip2", "rClick", "followKeep2", "metaBod3", "moveBulletBulletSa3", {"cpuScore1", "saveScore3b"}, "stats1a", "m1Clickb", "mfClick1b", nullptr, 3, true, true},
    {"lev4b", 2, false, "equip2", "rClick", "followKeep2", "metaBod5", "moveBulletBulletSa4", {"cpuScore1", "saveScore4b"}, "stats1a", "m1Clickb", "mfClick1b", nullptr, 4, true, true},
    {"lev6b", 2, false, "equip2", "rBClick", "followKeep2", "metaBod1", "moveBulletBulletSa6", {"cpuScore1", "saveScore6b"}, "stats1a", "m1Clickb", "mfClick1b", nullptr, 6, true, true},
    {"lev7b", 2, false, "equip2", "rClick", "followKeep2", "metaBod2", "moveBulletBulletSa7", {"cpuScore1", "saveScore7b"}, "stats1a", "m1Clickb", "mfClick1b", nullptr, 7, true, true},
    {"lev8b", 2, false, "equip2", "rClick", "followKeep2", "metaBod3", "moveBulletBulletSa8", {"cpuScore1", "saveScore8b"}, "stats1a", "m1Clickb", "mfClick1b", nullptr, 8, true, true},
    {"lev9b", 2, false, "equip2", "rClick", "followKeep2", "metaBod5", "moveBulletBulletSa9", {"cpuScore1", "saveScore9b"}, "stats1a", "m1Clickb", "mfClick1b", nullptr, 9, true, true},
    {"lev1d", 3, false, "equip3", "r2Click", "followKeep2", "metaBod1", "moveBulletBulletS1", {"cpuScore1", "saveScore1d"}, "stats1a", "m1Clickd", "mfClick1d", nullptr, 1, true, true},
    {"lev2d", 3, false, "equip3", "r2BClick", "followKeep2", "metaBod2", "moveBulletBulletS2", {"cpuScore1", "saveScore2d"}, "stats1a", "m1Clickd", "mfClick1d", nullptr, 2, true, true},
    {"lev3d", 3, false, "equip3", "r2Click", "followKeep2", "metaBod3", "moveBulletBulletS3", {"cpuScore1", "saveScore3d"}, "stats1a", "m1Clickd", "mfClick1d", nullptr, 3, true, true},
    {"lev4d", 3, false, "equip3", "r2Click", "followKeep2", "metaBod5", "moveBulletBulletS4", {"cpuScore1", "saveScore4d"}, "stats1a", "m1Clickd", "mfClick1d", nullptr, 4, true, true},
    {"lev6d", 3, false, "equip3", "r2Click", "followKeep2", "metaBod1", "moveBulletBulletS6", {"cpuScore1", "saveScore6d"}, "stats1a", "m1Clickd", "mfClick1d", nullptr, 6, true, true},
    {"lev7d", 3, false, "equip3", "r2Click", "followKeep2", "metaBod2", "moveBulletBulletS7", {"cpuScore1", "saveScore7d"}, "stats1a", "m1Clickd", "mfClick1d", nullptr, 7, true, true},
    {"lev8d", 3, false, "equip3", "r2CClick", "followKeep2", "metaBod3", "moveBulletBulletS8", {"cpuScore1", "saveScore8d"}, "stats1a", "m1Clickd", "mfClick1d", nullptr, 8, true, true},
    {"lev9d", 3, false, "equip3", "r2Click", "followKeep2", "metaBod5", "moveBulletBulletS9", {"cpuScore1", "saveScore9d"}, "stats1a", "m1Clickd", "mfClick1d", nullptr, 9, true, true},
    {"lev5", 1, true, "equip1", "rpClick", "followKeep", nullptr, "moveBulletBulletL5", {nullptr, nullptr}, "stats1b", "m1Click", "mfClick1", nullptr, 5, false, false},
    {"lev10", 1, true, "equip1", "rpClick", "followKeep", nullptr, "moveBulletBulletL10", {nullptr, nullptr}, "stats1c", "m1Click", "mfClick1", nullptr, 10, false, false},
    {"lev5b", 2, true, "equip2", "rClick", "followKeep2", nullptr, "moveBulletBulletL5b", {nullptr, nullptr}, "stats1b", "m1Clickb", "mfClick1b", nullptr, 5, true, false},
    {"lev10b", 2, true, "equip2", "rClick", "followKeep2", nullptr, "moveBulletBulletL10b", {nullptr, nullptr}, "stats1c", "m1Clickb", "mfClick1b", nullptr, 10, true, false},
    {"lev5d", 3, true, "equip3", "r2Click", "followKeep2", nullptr, "moveBulletBulletL5b", {nullptr, nullptr}, "stats1b", "m1Clickd", "mfClick1d", nullptr, 5, true, false},
    {"lev10d", 3, true, "equip3", "r2Click", "followKeep2", nullptr, "moveBulletBulletL10b", {nullptr, nullptr}, "stats1c", "m1Clickd", "mfClick1d", nullptr, 10, true, false},
    {"lev1e", 4, false, nullptr, "rB2Click", "followKeepB1", nullptr, "moveBulletBulletB1", {nullptr, nullptr}, nullptr, "m1Clicke", "mfClick1e", "c2Click", 0, false, false},
    {"lev2e", 4, false, nullptr, "rB2Click", "followKeepB1", nullptr, "moveBulletBulletB2", {"cpuScore2e", "saveScore2e"}, nullptr, "m2Clicke", "mfClick1e", "c1Click", 0, false, false},
    {"lev3e", 4, false, nullptr, "rB2Click", "followKeep", nullptr, "moveBulletBulletB3", {nullptr, nullptr}, nullptr, "m1Clicke", "mfClick1e", "c2Click", 0, false, false},
    {"lev4e", 4, false, nullptr, "rB4Click", "followKeep2", nullptr, "moveBulletBulletB4", {nullptr, nullptr}, nullptr, "m1Clicke", "mfClick1e", "c2Click", 0, true, false},
}};
// clang-format on
static_assert(kLevels.size() == 34, "ten levels in each of three categories and four bonus levels");

}  // namespace

std::span<const LevelSpec> levelSpecs() {
    return kLevels;
}

const LevelSpec* findLevel(std::string_view label) {
    for (const auto& l : kLevels)
        if (label == l.label) return &l;
    return nullptr;
}

}  // namespace tenring
