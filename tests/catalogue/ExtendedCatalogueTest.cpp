// A catalogue with one more weapon and one more paper range: what the game derives from it, with
// no other code written for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/Content.h"
#include "game/ScreenTaskRules.h"
#include "shell/TaskRules.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

// Filled by position, in the order of the T row's columns from the layout on: 8 frames, 7 plates,
// then the bands for gold, silver from and to, bronze from and to. The two time keys and the stats
// task come last. Neighbouring members share a type, so swapped values would still compile. The
// level table keeps a pointer to this object, so it must stay at namespace scope.
constexpr TimedDef kDrill5{range::PlateLayout::PlateRow,
                           "brojac3",
                           "Symbol25copy9",
                           8,
                           7,
                           {8000, 8000, 12000, 12000, 15000},
                           true,
                           true,
                           "levelT1f",
                           "levelT2f",
                           "stats1b"};
// The time keys end in "f2", which keeps them apart from those of level 5. The level test below
// reads levelT2f2 and stats1c back through the derived rows.
constexpr TimedDef kDrill10{range::PlateLayout::PlatesOnStands,
                            "brojac2",
                            "Symbol25copy10",
                            7,
                            6,
                            {9000, 9000, 12000, 12000, 15000},
                            true,
                            true,
                            "levelT1f2",
                            "levelT2f2",
                            "stats1c"};

// Builds an ordinary, untimed level. The eight levels made this way share handler and resolver and
// differ in number and ring task; members not named here keep their defaults. Designators have to
// follow the declaration order of LevelDef.
LevelDef paper(int n, const char* ring) {
    return {
        .number = n, .fireHandler = "rClick", .resolver = "moveBulletBulletSa1", .ringTask = ring};
}

// The fourth paper range: the second's pieces, a class of its own with one weapon.
const LevelDef kLevels[] = {
    paper(1, "metaBod1"),
    paper(2, "metaBod2"),
    paper(3, "metaBod3"),
    paper(4, "metaBod5"),
    {.number = 5, .fireHandler = "rClick", .resolver = "moveBulletBulletL5b", .timed = &kDrill5},
    paper(6, "metaBod1"),
    paper(7, "metaBod2"),
    paper(8, "metaBod3"),
    paper(9, "metaBod5"),
    {.number = 10, .fireHandler = "rClick", .resolver = "moveBulletBulletL10b", .timed = &kDrill10},
};
// Also filled by position. The pair 1, 10 gives the range of score fields, score1f to score10f,
// and the later 10 is the number of medal records, levelMf1 to levelMf10.
constexpr RecordSetDef kRecords{
    "levelU6", "savedSN6", "f",           1,  10,  "New game save created6",
    {},        "levelMf",  "savedMEDALf", 10, true};
// The number is 5 because 4 already belongs to the bonus range, although this category stands
// fourth in the list. The equip field follows weaponClass, not number, so it becomes equip4.
// followKeep2 is named twice for two purposes: as boundsTask the levels start it, and in
// selectEndsBounds the select screen ends it.
const CategoryDef kFourth{.number = 5,
                          .kind = RangeKind::PaperRange,
                          .suffix = "f",
                          .timeSuffix = "f",
                          .weaponClass = 4,
                          .selectScreen = "kateg6",
                          .finishHandler = "mfClick1f",
                          .records = &kRecords,
                          .levels = kLevels,
                          .selectButton = "kateg6",
                          .selectHandler = "kateg6Click",
                          .lock = "unlockS4",
                          .menuStarStem = "f",
                          .menuTally = "statsCompleted4a",
                          .starStem = "ff",
                          .tally = "statsCompleted4",
                          .exitHandler = "Mm6Click",
                          .menuHandler = "m1Clickf",
                          .unlockTask = "Uscore1f",
                          .boundsTask = "followKeep2",
                          .sceneMask = true,
                          .selectEndsBounds = {"followKeep2"},
                          .rankTitle = "Legend",
                          .rankPanel = "LVL: Legend"};
// By position: number, class, value, price, unlock field, lock picture, sound, picture. Value 1
// makes it the first weapon of class 4, and its only one.
constexpr WeaponDef kTenth{10, 4, 1, 3000, "unlock10", "locked10", "ar1", 1};

// Owns the lists from which the catalogue is made. One category points into this object's own
// recordSets, so a copied Extended would still point into the original. The tests declare it
// before the Content built from it, so it is destroyed after that Content.
struct Extended {
    std::vector<CategoryDef> categories;
    std::vector<RecordSetDef> recordSets;
    std::vector<WeaponDef> weapons;
    Catalogue catalogue;

    Extended() {
        const Catalogue& game = gameCatalogue();
        // The paper ranges, the new one after them, then the bonus range.
        for (const CategoryDef& c : game.categories)
            if (c.kind == RangeKind::PaperRange) categories.push_back(c);
        // With the game's three paper ranges before it, the new category lands at index 3, which
        // the records assignment below relies on.
        categories.push_back(kFourth);
        for (const CategoryDef& c : game.categories)
            if (c.kind == RangeKind::BonusRange) categories.push_back(c);
        recordSets.assign(game.recordSets.begin(), game.recordSets.end());
        recordSets.push_back(kRecords);
        // Replaces the pointer to the constant, so that the category and the catalogue's list
        // share one RecordSetDef. It has to come after the push_back above, because a growing
        // vector moves its elements and would leave an earlier address dangling.
        categories[3].records = &recordSets.back();
        weapons.assign(game.weapons.begin(), game.weapons.end());
        weapons.push_back(kTenth);
        // Done last, when none of the three vectors will change any more.
        catalogue = {categories, recordSets, weapons};
    }
};

Names fieldNames(const RecordSpec& r) {
    Names out;
    for (const InitialField& f : r.fields) out.push_back(f.name);
    return out;
}

// Keeps order and duplicates, so comparing the result with a list also checks the sequence of the
// tasks.
Names pieceNames(const std::vector<TaskPiece>& pieces) {
    Names out;
    for (const TaskPiece& p : pieces) out.push_back(p.name);
    return out;
}

bool has(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ExtendedCatalogue, TheNewRangesLevelRowsFollowFromItsDefinition) {
    Extended e;
    const Content content(e.catalogue);
    // The game has 34 levels: 24 ordinary, 6 drills and 4 in the bonus range. The new range adds
    // 10.
    EXPECT_EQ(content.levels().size(), 44u);
    const LevelSpec& third = *content.findLevel("lev3f");
    EXPECT_EQ(third.category, 5);
    EXPECT_FALSE(third.drill);
    // Derived from weapon class 4; the category's number would have given equip5.
    EXPECT_EQ(third.weaponField, "equip4");
    EXPECT_STREQ(third.ringTask, "metaBod3");
    // The definition of level 3 names no stats task, so this one is filled in during derivation;
    // the drills bring their own.
    EXPECT_STREQ(third.statsTask, "stats1a");
    EXPECT_EQ(third.resultTask, "saveScore3f");
    EXPECT_EQ(third.menuHandler, "m1Clickf");
    EXPECT_EQ(third.finishHandler, "mfClick1f");
    EXPECT_EQ(third.adSlot, 3);
    EXPECT_TRUE(third.sceneMask && third.closeUpMask);
    const LevelSpec& drill = *content.findLevel("lev10f");
    EXPECT_TRUE(drill.drill);
    EXPECT_STREQ(drill.statsTask, "stats1c");
    EXPECT_EQ(drill.adSlot, 10);
    EXPECT_FALSE(drill.closeUpMask);
    EXPECT_STREQ(content.findTimedResult("lev10f")->keys().msKey, "levelT2f2");
    // The game's own levels are untouched, the bonus range still last.
    EXPECT_EQ(content.findLevel("lev4e")->category, kBonusCategory);
    EXPECT_EQ(content.levels().back().label, "lev4e");
}

TEST(ExtendedCatalogue, TheSaveGainsItsRecordsAndTheWeaponsFields) {
    Extended e;
    const Content content(e.catalogue);
    const RecordSchema& records = content.records();
    // One score record and ten medal records are new. The new weapon adds no record, only fields
    // in existing ones.
    EXPECT_EQ(records.size(), 55u + 1 + 10);
    const RecordSpec& scores = *records.findKey("levelU6");
    EXPECT_EQ(scores.copyName, "savedSN6");
    EXPECT_EQ(fieldNames(scores), (Names{"score1f", "score2f", "score3f", "score4f", "score5f",
                                         "score6f", "score7f", "score8f", "score9f", "score10f"}));
    // The score records keep together, before every medal record.
    EXPECT_LT(scores.index, records.findKey("levelM1")->index);
    // The first medal copy has no number, the later ones do: savedMEDALf, then savedMEDALf2 up to
    // savedMEDALf10.
    EXPECT_EQ(records.findKey("levelMf1")->copyName, "savedMEDALf");
    EXPECT_EQ(records.findKey("levelMf10")->copyName, "savedMEDALf10");
    EXPECT_EQ(*records.findKey("levelMf7")->createdLog, "New medal save 7");
    EXPECT_EQ(fieldNames(*records.findKey("levelEqu1")),
              (Names{"equip1", "equip2", "equip3", "equip4"}));
    EXPECT_EQ(fieldNames(*records.findKey("levelUnl1")).back(), "unlock10");
    // Index 3 is weapon class 4, since classes count from 1.
    EXPECT_EQ(content.weaponSounds().at(3).equipField, "equip4");
    EXPECT_EQ(content.weaponSounds().at(3).sounds, (Names{"ar1"}));
}

TEST(ExtendedCatalogue, ItsSelectScreenAndLevelsGetTheirTaskRulesAndWiring) {
    Extended e;
    const Content content(e.catalogue);
    // Looked up by the category's number, 5, while index gives its place in the list, 3.
    const CategoryRow& fourth = content.category(5);
    EXPECT_EQ(fourth.index, 3u);
    EXPECT_EQ(fourth.selectScreen, "kateg6");
    EXPECT_EQ(fourth.selectHandler, "kateg6Click");
    EXPECT_EQ(fourth.lock, "unlockS4");
    EXPECT_EQ(fourth.exitHandler, "Mm6Click");
    EXPECT_EQ(fourth.level5->screen, "lev5f");
    EXPECT_EQ(fourth.level10->screen, "lev10f");
    EXPECT_EQ(fourth.tally, "statsCompleted4");
    EXPECT_EQ(fourth.menuTally, "statsCompleted4a");

    TaskRules rules;
    setScreenTaskRules(rules, content);
    // Stops the test here if the screen has no rule, before of() is asked for it.
    ASSERT_TRUE(rules.has("kateg6"));
    const TaskRule& select = rules.of("kateg6");
    EXPECT_EQ(pieceNames(select.adds), (Names{"stats1a", "Uscore1f"}));
    // Only membership is checked for the removed tasks, so their order and any further entries
    // stay open. The adds above are compared as an exact sequence.
    const Names ended = pieceNames(select.removes);
    for (const char* t : {"saveScore1f", "saveScore9f", "moveBulletBulletL5b", "followKeep2"})
        EXPECT_TRUE(has(ended, t)) << t;
    EXPECT_FALSE(has(ended, "saveScore5f"));  // a drill keeps no score
    const TaskRule& level = rules.of("lev3f");
    EXPECT_EQ(pieceNames(level.removes), (Names{"Uscore1f"}));
    // The bounds task, ring task and resolver in this list come from the new definitions,
    // saveScore3f from the level's number and suffix. The order is part of the check.
    EXPECT_EQ(pieceNames(level.adds),
              (Names{"cpuScore1", "saveScore3f", "on_enterFrame", "followMouse", "followKeep2",
                     "Down", "arrayFrame", "metaBod3", "moveBulletBulletSa1"}));
    // The main menu and the category select end the new range's unlock task too.
    EXPECT_TRUE(has(pieceNames(rules.of("gmenu").removes), "Uscore1f"));
    EXPECT_TRUE(has(pieceNames(rules.of("lmenu").removes), "Uscore1f"));
}

}  // namespace
}  // namespace tenring
