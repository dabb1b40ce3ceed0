#include "profile/RecordSchema.h"

#include <iterator>

namespace tenring {

namespace {

constexpr InitialField text(const char* name, const char* value) {
    return {name, value, 0};
}
constexpr InitialField number(const char* name, double value) {
    return {name, nullptr, value};
}

constexpr InitialField kOptionFields[] = {text("sensNum", "50"), text("speedXNum", "6"),
                                          text("speedYNum", "6"), text("sound1", "1"),
                                          text("vibra1", "0")};
constexpr InitialField kCoinFields[] = {number("coin1", 100)};
// Each value is the vertical position of the weapon's lock overlay: 605 shows the lock.
constexpr InitialField kUnlockFields[] = {
    text("unlock2", "605"), text("unlock3", "605"), text("unlock4", "605"), text("unlock5", "605"),
    text("unlock6", "605"), text("unlock8", "605"), text("unlock9", "605")};
constexpr InitialField kEquipFields[] = {text("equip1", "1"), text("equip2", "1"),
                                         text("equip3", "1")};

// Text "0" stands for no score yet.
constexpr InitialField kScoreFields1[] = {
    text("score1", "0"), text("score2", "0"), text("score3", "0"), text("score4", "0"),
    text("score5", "0"), text("score6", "0"), text("score7", "0"), text("score8", "0"),
    text("score9", "0"), text("score10", "0")};
constexpr InitialField kScoreFields2[] = {
    text("score1b", "0"), text("score2b", "0"), text("score3b", "0"), text("score4b", "0"),
    text("score5b", "0"), text("score6b", "0"), text("score7b", "0"), text("score8b", "0"),
    text("score9b", "0"), text("score10b", "0")};
constexpr InitialField kScoreFields3[] = {
    text("score1c", "0"), text("score2c", "0"), text("score3c", "0"), text("score4c", "0"),
    text("score5c", "0"), text("score6c", "0"), text("score7c", "0"), text("score8c", "0"),
    text("score9c", "0"), text("score10c", "0")};
constexpr InitialField kScoreFields4[] = {
    text("score1d", "0"), text("score2d", "0"), text("score3d", "0"), text("score4d", "0"),
    text("score5d", "0"), text("score6d", "0"), text("score7d", "0"), text("score8d", "0"),
    text("score9d", "0"), text("score10d", "0")};
constexpr InitialField kScoreFields5[] = {text("score2e", "0"), text("score3e", "0"),
                                          text("score4e", "0"), text("score5e", "0")};
// The first category's score record is always rewritten with five more fields that never get a
// value, so a rewritten record holds them as absent fields.
constexpr const char* kScoreExtras1[] = {"score11", "score12", "score13", "score14", "score15"};

constexpr InitialField kMedalFields[] = {text("medal1", "none"), number("money1", 0)};
constexpr InitialField kBonusMedalFields[] = {text("medal1", "none")};
constexpr InitialField kStatsFields[] = {number("SF1", 0), number("SM1", 0)};

const RecordSpec kRecords[] = {
    {"levelO1",
     "savedSNoption",
     &SavedRecords::savedSNoption,
     kOptionFields,
     "New game save created option",
     {}},
    {"levelC1",
     "savedSNCoin",
     &SavedRecords::savedSNCoin,
     kCoinFields,
     "New game save created0",
     {}},
    {"levelUnl1", "savedSNUnlock", &SavedRecords::savedSNUnlock, kUnlockFields, nullptr, {}},
    {"levelEqu1", "savedSNEquip", &SavedRecords::savedSNEquip, kEquipFields, nullptr, {}},
    {"levelU1", "savedSN", &SavedRecords::savedSN, kScoreFields1, "New game save created1",
     kScoreExtras1},
    {"levelU2", "savedSN2", &SavedRecords::savedSN2, kScoreFields2, "New game save created2", {}},
    {"levelU3", "savedSN3", &SavedRecords::savedSN3, kScoreFields3, "New game save created3", {}},
    {"levelU4", "savedSN4", &SavedRecords::savedSN4, kScoreFields4, "New game save created4", {}},
    {"levelU5", "savedSN5", &SavedRecords::savedSN5, kScoreFields5, nullptr, {}},
    {"levelM1", "savedMEDAL", &SavedRecords::savedMEDAL, kMedalFields, "New medal save 1", {}},
    {"levelM2", "savedMEDAL2", &SavedRecords::savedMEDAL2, kMedalFields, "New medal save 2", {}},
    {"levelM3", "savedMEDAL3", &SavedRecords::savedMEDAL3, kMedalFields, "New medal save 3", {}},
    {"levelM4", "savedMEDAL4", &SavedRecords::savedMEDAL4, kMedalFields, "New medal save 4", {}},
    {"levelM5", "savedMEDAL5", &SavedRecords::savedMEDAL5, kMedalFields, "New medal save 5", {}},
    {"levelM6", "savedMEDAL6", &SavedRecords::savedMEDAL6, kMedalFields, "New medal save 6", {}},
    {"levelM7", "savedMEDAL7", &SavedRecords::savedMEDAL7, kMedalFields, "New medal save 7", {}},
    {"levelM8", "savedMEDAL8", &SavedRecords::savedMEDAL8, kMedalFields, "New medal save 8", {}},
    {"levelM9", "savedMEDAL9", &SavedRecords::savedMEDAL9, kMedalFields, "New medal save 9", {}},
    {"levelM10",
     "savedMEDAL10",
     &SavedRecords::savedMEDAL10,
     kMedalFields,
     "New medal save 10",
     {}},
    {"levelMb1", "savedMEDALb", &SavedRecords::savedMEDALb, kMedalFields, "New medal save 1", {}},
    {"levelMb2", "savedMEDALb2", &SavedRecords::savedMEDALb2, kMedalFields, "New medal save 2", {}},
    {"levelMb3", "savedMEDALb3", &SavedRecords::savedMEDALb3, kMedalFields, "New medal save 3", {}},
    {"levelMb4", "savedMEDALb4", &SavedRecords::savedMEDALb4, kMedalFields, "New medal save 4", {}},
    {"levelMb5", "savedMEDALb5", &SavedRecords::savedMEDALb5, kMedalFields, "New medal save 5", {}},
    {"levelMb6", "savedMEDALb6", &SavedRecords::savedMEDALb6, kMedalFields, "New medal save 6", {}},
    {"levelMb7", "savedMEDALb7", &SavedRecords::savedMEDALb7, kMedalFields, "New medal save 7", {}},
    {"levelMb8", "savedMEDALb8", &SavedRecords::savedMEDALb8, kMedalFields, "New medal save 8", {}},
    {"levelMb9", "savedMEDALb9", &SavedRecords::savedMEDALb9, kMedalFields, "New medal save 9", {}},
    {"levelMb10",
     "savedMEDALb10",
     &SavedRecords::savedMEDALb10,
     kMedalFields,
     "New medal save 10",
     {}},
    {"levelMc1", "savedMEDALc", &SavedRecords::savedMEDALc, kMedalFields, "New medal save 1", {}},
    {"levelMc2", "savedMEDALc2", &SavedRecords::savedMEDALc2, kMedalFields, "New medal save 2", {}},
    {"levelMc3", "savedMEDALc3", &SavedRecords::savedMEDALc3, kMedalFields, "New medal save 3", {}},
    {"levelMc4", "savedMEDALc4", &SavedRecords::savedMEDALc4, kMedalFields, "New medal save 4", {}},
    {"levelMc5", "savedMEDALc5", &SavedRecords::savedMEDALc5, kMedalFields, "New medal save 5", {}},
    {"levelMc6", "savedMEDALc6", &SavedRecords::savedMEDALc6, kMedalFields, "New medal save 6", {}},
    {"levelMc7", "savedMEDALc7", &SavedRecords::savedMEDALc7, kMedalFields, "New medal save 7", {}},
    {"levelMc8", "savedMEDALc8", &SavedRecords::savedMEDALc8, kMedalFields, "New medal save 8", {}},
    {"levelMc9", "savedMEDALc9", &SavedRecords::savedMEDALc9, kMedalFields, "New medal save 9", {}},
    {"levelMc10",
     "savedMEDALc10",
     &SavedRecords::savedMEDALc10,
     kMedalFields,
     "New medal save 10",
     {}},
    {"levelMd1", "savedMEDALd", &SavedRecords::savedMEDALd, kMedalFields, "New medal save 1", {}},
    {"levelMd2", "savedMEDALd2", &SavedRecords::savedMEDALd2, kMedalFields, "New medal save 2", {}},
    {"levelMd3", "savedMEDALd3", &SavedRecords::savedMEDALd3, kMedalFields, "New medal save 3", {}},
    {"levelMd4", "savedMEDALd4", &SavedRecords::savedMEDALd4, kMedalFields, "New medal save 4", {}},
    {"levelMd5", "savedMEDALd5", &SavedRecords::savedMEDALd5, kMedalFields, "New medal save 5", {}},
    {"levelMd6", "savedMEDALd6", &SavedRecords::savedMEDALd6, kMedalFields, "New medal save 6", {}},
    {"levelMd7", "savedMEDALd7", &SavedRecords::savedMEDALd7, kMedalFields, "New medal save 7", {}},
    {"levelMd8", "savedMEDALd8", &SavedRecords::savedMEDALd8, kMedalFields, "New medal save 8", {}},
    {"levelMd9", "savedMEDALd9", &SavedRecords::savedMEDALd9, kMedalFields, "New medal save 9", {}},
    {"levelMd10",
     "savedMEDALd10",
     &SavedRecords::savedMEDALd10,
     kMedalFields,
     "New medal save 10",
     {}},
    {"levelMe1",
     "savedMEDALe",
     &SavedRecords::savedMEDALe,
     kBonusMedalFields,
     "New medal save 1",
     {}},
    {"levelMe2",
     "savedMEDALe2",
     &SavedRecords::savedMEDALe2,
     kBonusMedalFields,
     "New medal save 2",
     {}},
    {"levelMe3",
     "savedMEDALe3",
     &SavedRecords::savedMEDALe3,
     kBonusMedalFields,
     "New medal save 3",
     {}},
    {"levelMe4",
     "savedMEDALe4",
     &SavedRecords::savedMEDALe4,
     kBonusMedalFields,
     "New medal save 4",
     {}},
    {"levelMe5",
     "savedMEDALe5",
     &SavedRecords::savedMEDALe5,
     kBonusMedalFields,
     "New medal save 5",
     {}},
    {"levelSt1",
     "savedSNstats",
     &SavedRecords::savedSNstats,
     kStatsFields,
     "New game save created1",
     {}},
};
static_assert(std::size(kRecords) == SavedRecords::kCount);
static_assert(std::size(kScoreFields1) == 10 && std::size(kScoreFields2) == 10 &&
              std::size(kScoreFields3) == 10 && std::size(kScoreFields4) == 10 &&
              std::size(kScoreFields5) == 4 && std::size(kUnlockFields) == 7);

constexpr TimeKeys kTimeKeys[] = {
    {"lev5", "levelT1a", "levelT2a"},  {"lev10", "levelT1a2", "levelT2a2"},
    {"lev5b", "levelT1b", "levelT2b"}, {"lev10b", "levelT1b2", "levelT2b2"},
    {"lev5d", "levelT1c", "levelT2c"}, {"lev10d", "levelT1c2", "levelT2c2"},
    {"lev1e", "levelT1", "levelT2"},
};
static_assert(std::size(kTimeKeys) == 7);

}  // namespace

std::span<const RecordSpec> recordSpecs() {
    return kRecords;
}

const RecordSpec* findRecordSpec(std::string_view key) {
    for (const RecordSpec& r : kRecords)
        if (key == r.key) return &r;
    return nullptr;
}

const RecordSpec* findRecordSpecByCopy(std::string_view copyName) {
    for (const RecordSpec& r : kRecords)
        if (copyName == r.copyName) return &r;
    return nullptr;
}

Record initialRecord(const RecordSpec& spec) {
    Record out;
    out.reserve(spec.fields.size());
    for (const InitialField& f : spec.fields) {
        if (f.text)
            out.push_back({f.name, std::string(f.text)});
        else
            out.push_back({f.name, f.number});
    }
    return out;
}

std::span<const TimeKeys> timeKeys() {
    return kTimeKeys;
}

const TimeKeys* findTimeKeys(std::string_view level) {
    for (const TimeKeys& t : kTimeKeys)
        if (level == t.level) return &t;
    return nullptr;
}

}  // namespace tenring
