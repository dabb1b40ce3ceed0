// The content derived from the game's catalogue, pinned row by row: every level row, category
// row, timed result, result task, save record and fire handler as the game has them, the
// irregular names included (the third category's screen "kateg4" and records `levelU4`,
// `levelMd<n>`, `savedSN4`; the never-used `levelU3`, `levelMc<n>`; the bonus range as category 4).
#include "catalogue/Content.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "levels/ResultTasks.h"
#include "range/FireHandlers.h"

namespace tenring {
namespace {

// A null pointer prints as "-", because giving %s a null pointer is undefined behaviour and the
// row would lose a column. Drill levels have no ring task, for example, so lev5 shows "-" where
// lev1 shows metaBod1. Only null is replaced: a non-null empty string would print as nothing,
// which is why this overload differs from the one for std::string.
const char* orDash(const char* p) {
    return p ? p : "-";
}
// Here it is the empty string that means "none". The returned pointer may point into p's own
// buffer, so it is valid only as long as that string lives. The callers use it inside the same
// line() call that reads it, which also keeps a temporary argument alive long enough. A plain
// const char* picks the other overload, since that needs no conversion.
const char* orDash(const std::string& s) {
    return s.empty() ? "-" : s.c_str();
}

// Formats one piece of a row with printf rules. The arguments go through C varargs, so strings
// must be passed as c_str(), and a scoped enum needs a cast to int, while bool promotes to int by
// itself and suits %d. The format is a parameter and not a literal at the snprintf call, so keep
// each format and its argument list in step by hand. At most 511 characters survive; a longer
// piece would be cut at its end, newline included.
std::string line(const char* format, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// One line per row, a letter naming the table.
std::string dump(const Content& content) {
    // Collects the L, C and T rows in the order in which content returns them, so a level that
    // moves within its table counts as a difference just as a changed value does. The column order
    // here is also the column order of the expected text: a column added, dropped or moved must be
    // changed in both places.
    std::string out;
    // The two result tasks are joined by a comma into one column, so a level without them shows
    // "-,-" and lev2e shows "cpuScore2e,saveScore2e". The three numbers at the end are the ad
    // slot, the scene mask and the close-up mask: "10 1 0" for lev10b means slot 10, scene mask
    // on, close-up mask off. The separate resultTask member is not printed in this row.
    for (const LevelSpec& l : content.levels())
        out +=
            line("L %s %d %d %s %s %s %s %s %s,%s %s %s %s %s %d %d %d\n", l.label.c_str(),
                 l.category, l.drill, orDash(l.weaponField), l.fireHandler, l.boundsTask,
                 orDash(l.ringTask), l.resolver, orDash(l.resultTasks[0]), orDash(l.resultTasks[1]),
                 orDash(l.statsTask), l.menuHandler.c_str(), l.finishHandler.c_str(),
                 orDash(l.closeHandler), l.adSlot, l.sceneMask, l.closeUpMask);
    // Both suffixes are quoted because the first category's are empty and would otherwise leave no
    // visible column. They are separate columns because they can differ: the third category uses
    // 'd' for its names and 'c' for its times. The last two columns follow the level5 and level10
    // pointers without a check, so each row returned by categories() must have both drills. The
    // bonus range has no row in this table.
    for (const CategoryRow& c : content.categories())
        out += line("C %d '%s' '%s' %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s %s\n", c.number,
                    c.suffix.c_str(), c.timeSuffix.c_str(), c.selectScreen.c_str(),
                    c.selectButton.c_str(), c.selectHandler.c_str(), orDash(c.lock),
                    c.exitHandler.c_str(), c.menuHandler.c_str(), c.finishHandler.c_str(),
                    c.unlockTask.c_str(), c.starStem.c_str(), c.menuStarStem.c_str(),
                    c.scoreKey.c_str(), c.scoreCopy.c_str(), c.medalKeyStem.c_str(),
                    c.medalCopyStem.c_str(), c.level5->screen.c_str(), c.level10->screen.c_str());
    // The layout is cast to int, so its column pins the enumerators' numeric values, and
    // reordering the enum changes the text. The five bands are printed with %g, which drops
    // trailing zeros after the point but keeps six significant digits: 12000 stays "12000", while
    // a value of a million or more would switch to exponent form. The keys at the end come from
    // keys(), not from fields of the row itself.
    for (const TimedResultRow& t : content.timedResults())
        out += line("T %s %s %d %s %s %d %d %g %g %g %g %g %d %d %s %s\n", t.screen.c_str(),
                    t.resolver, int(t.layout), t.plateCounter, t.resultClass, t.frames, t.plates,
                    t.bands.gold, t.bands.silverFrom, t.bands.silverTo, t.bands.bronzeFrom,
                    t.bands.bronzeTo, t.paysCoins, t.playsMedal, t.keys().textKey, t.keys().msKey);
    return out;
}

// Takes no Content, because resultTasks() is a free function with its own table; these rows
// describe the game's tasks whichever content the other dumps are given. The log text is quoted
// since it contains a space. It is pinned as it stands: saveScore2 logs 'Score 2', but saveScore2b
// logs 'Score 1'.
std::string dumpResultTasks() {
    std::string out;
    for (const ResultTaskRow& r : resultTasks())
        out +=
            line("R %s %s %d %s %s %s '%s'\n", r.name.c_str(), r.level->label.c_str(), r.category,
                 r.scoreKey.c_str(), r.scoreField.c_str(), r.medalKey.c_str(), r.logText.c_str());
    return out;
}

// Writes two tables: an S row for each save record, then a K row for each timed result. An S row
// is assembled from several line() calls, so the buffer limit applies to each piece and not to the
// whole row, which grows with the number of fields.
std::string dumpRecords(const Content& content) {
    std::string out;
    for (const RecordSpec& r : content.records().specs()) {
        // The row is left open here, without a newline, because the fields and extras are appended
        // to it. A record without a creation log shows '-' between the quotes, as levelEqu1 does.
        out += line("S %s %s '%s' |", r.key.c_str(), r.copyName.c_str(),
                    r.createdLog ? r.createdLog->c_str() : "-");
        // Text values are quoted and numbers are bare, so the stored type is pinned along with the
        // value: sound1="1" is text, coin1=100 is a number. Changing one into the other fails the
        // comparison even if the digits stay the same.
        for (const InitialField& f : r.fields)
            out += f.text ? line(" %s=\"%s\"", f.name.c_str(), f.text->c_str())
                          : line(" %s=%g", f.name.c_str(), f.number);
        // The second bar is written even when no extras follow, so a field can't be mistaken for
        // an extra. In the expected text only levelU1 has names after it, score11 to score15; the
        // other S rows end at the bar.
        out += " |";
        for (const std::string& e : r.rewriteExtras) out += " " + e;
        out += "\n";
    }
    // The text and millisecond keys appear in the T rows as well. What this table adds is
    // keys().level, which has to name the same screen as the timed result it belongs to.
    for (const TimedResultRow& t : content.timedResults())
        out += line("K %s %s %s\n", t.keys().level, t.keys().textKey, t.keys().msKey);
    return out;
}

// A fire handler with the sounds of its class's weapons: by the stored value 1, 2, 3.
std::string dumpFireHandlers(const Content& content) {
    // The handlers come from the fixed table range::kFireHandlers; content supplies only the
    // sounds and the equip field. Handlers of one class therefore repeat the same sounds, as
    // rpClick and rpBClick do, and differ in dx.
    std::string out;
    for (const range::FireHandlerRow& f : range::kFireHandlers) {
        // Starting from "-" keeps three sound columns in the row however many sounds are filled in
        // below.
        std::string field = "-", sounds[3] = {"-", "-", "-"};
        if (range::isCategoryFireHandler(f)) {
            // Weapon classes count from 1 and the vector from 0, so class 3 of r2Click reads
            // element 2. With at(), a class that has no entry throws instead of reading past the
            // end; a class of 0 also throws, because 0 - 1 converts to a huge size_t.
            const range::WeaponClassSounds& c =
                content.weaponSounds().at(size_t(f.weaponClass - 1));
            field = c.equipField;
            // Bounded on both sides: a class with fewer than three weapons leaves "-" in the
            // remaining columns, and sounds after the third are not shown. A class whose only
            // sound is ar1 would print "ar1 - -".
            for (size_t k = 0; k < 3 && k < c.sounds.size(); ++k) sounds[k] = c.sounds[k];
        } else {
            // A handler outside the categories has no equip field and one sound of its own, which
            // takes the first column: rB2Click gives "- Gfire - -".
            sounds[0] = f.ownSound;
        }
        out += line("F %s %g %s %s %s %s %s %d %d\n", f.name, f.dx, field.c_str(),
                    sounds[0].c_str(), sounds[1].c_str(), sounds[2].c_str(), f.firingSound,
                    f.advancesCounter, f.vibrates);
    }
    return out;
}

// The game's content as it stands, written out row by row.
const char* const kToday = R"(
L lev1 1 0 equip1 rpClick followKeep metaBod1 moveBulletBullet -,- stats1a m1Click mfClick1 - 1 0 1
L lev2 1 0 equip1 rpClick followKeep metaBod2 moveBulletBullet2 -,- stats1a m1Click mfClick1 - 2 0 1
L lev3 1 0 equip1 rpClick followKeep metaBod3 moveBulletBullet3 -,- stats1a m1Click mfClick1 - 3 0 1
L lev4 1 0 equip1 rpClick followKeep metaBod4 moveBulletBullet4 -,- stats1a m1Click mfClick1 - 4 0 1
L lev6 1 0 equip1 rpClick followKeep metaBod1 moveBulletBullet4 -,- stats1a m1Click mfClick1 - 6 0 1
L lev7 1 0 equip1 rpClick followKeep metaBod2 moveBulletBullet5 -,- stats1a m1Click mfClick1 - 7 0 1
L lev8 1 0 equip1 rpBClick followKeep metaBod3 moveBulletBullet6 -,- stats1a m1Click mfClick1 - 8 0 1
L lev9 1 0 equip1 rpClick followKeep metaBod4 moveBulletBullet7 -,- stats1a m1Click mfClick1 - 9 0 1
L lev1b 2 0 equip2 rClick followKeep2 metaBod1 moveBulletBulletSa1 -,- stats1a m1Clickb mfClick1b - 1 1 1
L lev2b 2 0 equip2 rClick followKeep2 metaBod2 moveBulletBulletSa2 -,- stats1a m1Clickb mfClick1b - 2 1 1
L lev3b 2 0 equip2 rClick followKeep2 metaBod3 moveBulletBulletSa3 -,- stats1a m1Clickb mfClick1b - 3 1 1
L lev4b 2 0 equip2 rClick followKeep2 metaBod5 moveBulletBulletSa4 -,- stats1a m1Clickb mfClick1b - 4 1 1
L lev6b 2 0 equip2 rBClick followKeep2 metaBod1 moveBulletBulletSa6 -,- stats1a m1Clickb mfClick1b - 6 1 1
L lev7b 2 0 equip2 rClick followKeep2 metaBod2 moveBulletBulletSa7 -,- stats1a m1Clickb mfClick1b - 7 1 1
L lev8b 2 0 equip2 rClick followKeep2 metaBod3 moveBulletBulletSa8 -,- stats1a m1Clickb mfClick1b - 8 1 1
L lev9b 2 0 equip2 rClick followKeep2 metaBod5 moveBulletBulletSa9 -,- stats1a m1Clickb mfClick1b - 9 1 1
L lev1d 3 0 equip3 r2Click followKeep2 metaBod1 moveBulletBulletS1 -,- stats1a m1Clickd mfClick1d - 1 1 1
L lev2d 3 0 equip3 r2BClick followKeep2 metaBod2 moveBulletBulletS2 -,- stats1a m1Clickd mfClick1d - 2 1 1
L lev3d 3 0 equip3 r2Click followKeep2 metaBod3 moveBulletBulletS3 -,- stats1a m1Clickd mfClick1d - 3 1 1
L lev4d 3 0 equip3 r2Click followKeep2 metaBod5 moveBulletBulletS4 -,- stats1a m1Clickd mfClick1d - 4 1 1
L lev6d 3 0 equip3 r2Click followKeep2 metaBod1 moveBulletBulletS6 -,- stats1a m1Clickd mfClick1d - 6 1 1
L lev7d 3 0 equip3 r2Click followKeep2 metaBod2 moveBulletBulletS7 -,- stats1a m1Clickd mfClick1d - 7 1 1
L lev8d 3 0 equip3 r2CClick followKeep2 metaBod3 moveBulletBulletS8 -,- stats1a m1Clickd mfClick1d - 8 1 1
L lev9d 3 0 equip3 r2Click followKeep2 metaBod5 moveBulletBulletS9 -,- stats1a m1Clickd mfClick1d - 9 1 1
L lev5 1 1 equip1 rpClick followKeep - moveBulletBulletL5 -,- stats1b m1Click mfClick1 - 5 0 0
L lev10 1 1 equip1 rpClick followKeep - moveBulletBulletL10 -,- stats1c m1Click mfClick1 - 10 0 0
L lev5b 2 1 equip2 rClick followKeep2 - moveBulletBulletL5b -,- stats1b m1Clickb mfClick1b - 5 1 0
L lev10b 2 1 equip2 rClick followKeep2 - moveBulletBulletL10b -,- stats1c m1Clickb mfClick1b - 10 1 0
L lev5d 3 1 equip3 r2Click followKeep2 - moveBulletBulletL5b -,- stats1b m1Clickd mfClick1d - 5 1 0
L lev10d 3 1 equip3 r2Click followKeep2 - moveBulletBulletL10b -,- stats1c m1Clickd mfClick1d - 10 1 0
L lev1e 4 0 - rB2Click followKeepB1 - moveBulletBulletB1 -,- - m1Clicke mfClick1e c2Click 0 0 0
L lev2e 4 0 - rB2Click followKeepB1 - moveBulletBulletB2 cpuScore2e,saveScore2e - m2Clicke mfClick1e c1Click 0 0 0
L lev3e 4 0 - rB2Click followKeep - moveBulletBulletB3 -,- - m1Clicke mfClick1e c2Click 0 0 0
L lev4e 4 0 - rB4Click followKeep2 - moveBulletBulletB4 -,- - m1Clicke mfClick1e c2Click 0 1 0
C 1 '' '' kateg1 kateg1 kateg1Click - Mm1Click m1Click mfClick1 Uscore1 aa a levelU1 savedSN levelM savedMEDAL lev5 lev10
C 2 'b' 'b' kateg2 kateg2 kateg2Click unlockS2 Mm2Click m1Clickb mfClick1b Uscore1b bb b levelU2 savedSN2 levelMb savedMEDALb lev5b lev10b
C 3 'd' 'c' kateg4 kateg3 kateg3Click unlockS3 Mm4Click m1Clickd mfClick1d Uscore1d cc c levelU4 savedSN4 levelMd savedMEDALd lev5d lev10d
T lev5 moveBulletBulletL5 0 brojac3 Symbol25copy4_174 8 7 8000 8000 12000 12000 15000 1 1 levelT1a levelT2a
T lev10 moveBulletBulletL10 1 brojac2 Symbol25copy3_199 7 6 9000 9000 12000 12000 15000 1 1 levelT1a2 levelT2a2
T lev5b moveBulletBulletL5b 0 brojac3 Symbol25copy5_225 8 7 8000 8000 12000 12000 15000 1 1 levelT1b levelT2b
T lev10b moveBulletBulletL10b 1 brojac2 Symbol25copy6_244 7 6 9000 9000 12000 12000 15000 1 1 levelT1b2 levelT2b2
T lev5d moveBulletBulletL5b 0 brojac3 Symbol25copy7_265 8 7 8000 8000 12000 12000 15000 1 1 levelT1c levelT2c
T lev10d moveBulletBulletL10b 1 brojac2 Symbol25copy8_284 7 6 12000 12000 15000 15000 20000 1 1 levelT1c2 levelT2c2
T lev1e moveBulletBulletB1 2 brojac2 Symbol25copy_309 10 9 11000 12000 15000 15000 20000 0 0 levelT1 levelT2
R saveScore1 lev1 1 levelU1 score1 levelM1 'Score 1'
R saveScore2 lev2 1 levelU1 score2 levelM2 'Score 2'
R saveScore3 lev3 1 levelU1 score3 levelM3 'Score 3'
R saveScore4 lev4 1 levelU1 score4 levelM4 'Score 4'
R saveScore6 lev6 1 levelU1 score6 levelM6 'Score 6'
R saveScore7 lev7 1 levelU1 score7 levelM7 'Score 7'
R saveScore8 lev8 1 levelU1 score8 levelM8 'Score 8'
R saveScore9 lev9 1 levelU1 score9 levelM9 'Score 9'
R saveScore1b lev1b 2 levelU2 score1b levelMb1 'Score 1'
R saveScore2b lev2b 2 levelU2 score2b levelMb2 'Score 1'
R saveScore3b lev3b 2 levelU2 score3b levelMb3 'Score 1'
R saveScore4b lev4b 2 levelU2 score4b levelMb4 'Score 1'
R saveScore6b lev6b 2 levelU2 score6b levelMb6 'Score 1'
R saveScore7b lev7b 2 levelU2 score7b levelMb7 'Score 1'
R saveScore8b lev8b 2 levelU2 score8b levelMb8 'Score 1'
R saveScore9b lev9b 2 levelU2 score9b levelMb9 'Score 1'
R saveScore1d lev1d 3 levelU4 score1d levelMd1 'Score 1'
R saveScore2d lev2d 3 levelU4 score2d levelMd2 'Score 1'
R saveScore3d lev3d 3 levelU4 score3d levelMd3 'Score 1'
R saveScore4d lev4d 3 levelU4 score4d levelMd4 'Score 1'
R saveScore6d lev6d 3 levelU4 score6d levelMd6 'Score 1'
R saveScore7d lev7d 3 levelU4 score7d levelMd7 'Score 1'
R saveScore8d lev8d 3 levelU4 score8d levelMd8 'Score 1'
R saveScore9d lev9d 3 levelU4 score9d levelMd9 'Score 1'
S levelO1 savedSNoption 'New game save created option' | sensNum="50" speedXNum="6" speedYNum="6" sound1="1" vibra1="0" |
S levelC1 savedSNCoin 'New game save created0' | coin1=100 |
S levelUnl1 savedSNUnlock '-' | unlock2="605" unlock3="605" unlock4="605" unlock5="605" unlock6="605" unlock8="605" unlock9="605" |
S levelEqu1 savedSNEquip '-' | equip1="1" equip2="1" equip3="1" |
S levelU1 savedSN 'New game save created1' | score1="0" score2="0" score3="0" score4="0" score5="0" score6="0" score7="0" score8="0" score9="0" score10="0" | score11 score12 score13 score14 score15
S levelU2 savedSN2 'New game save created2' | score1b="0" score2b="0" score3b="0" score4b="0" score5b="0" score6b="0" score7b="0" score8b="0" score9b="0" score10b="0" |
S levelU3 savedSN3 'New game save created3' | score1c="0" score2c="0" score3c="0" score4c="0" score5c="0" score6c="0" score7c="0" score8c="0" score9c="0" score10c="0" |
S levelU4 savedSN4 'New game save created4' | score1d="0" score2d="0" score3d="0" score4d="0" score5d="0" score6d="0" score7d="0" score8d="0" score9d="0" score10d="0" |
S levelU5 savedSN5 '-' | score2e="0" score3e="0" score4e="0" score5e="0" |
S levelM1 savedMEDAL 'New medal save 1' | medal1="none" money1=0 |
S levelM2 savedMEDAL2 'New medal save 2' | medal1="none" money1=0 |
S levelM3 savedMEDAL3 'New medal save 3' | medal1="none" money1=0 |
S levelM4 savedMEDAL4 'New medal save 4' | medal1="none" money1=0 |
S levelM5 savedMEDAL5 'New medal save 5' | medal1="none" money1=0 |
S levelM6 savedMEDAL6 'New medal save 6' | medal1="none" money1=0 |
S levelM7 savedMEDAL7 'New medal save 7' | medal1="none" money1=0 |
S levelM8 savedMEDAL8 'New medal save 8' | medal1="none" money1=0 |
S levelM9 savedMEDAL9 'New medal save 9' | medal1="none" money1=0 |
S levelM10 savedMEDAL10 'New medal save 10' | medal1="none" money1=0 |
S levelMb1 savedMEDALb 'New medal save 1' | medal1="none" money1=0 |
S levelMb2 savedMEDALb2 'New medal save 2' | medal1="none" money1=0 |
S levelMb3 savedMEDALb3 'New medal save 3' | medal1="none" money1=0 |
S levelMb4 savedMEDALb4 'New medal save 4' | medal1="none" money1=0 |
S levelMb5 savedMEDALb5 'New medal save 5' | medal1="none" money1=0 |
S levelMb6 savedMEDALb6 'New medal save 6' | medal1="none" money1=0 |
S levelMb7 savedMEDALb7 'New medal save 7' | medal1="none" money1=0 |
S levelMb8 savedMEDALb8 'New medal save 8' | medal1="none" money1=0 |
S levelMb9 savedMEDALb9 'New medal save 9' | medal1="none" money1=0 |
S levelMb10 savedMEDALb10 'New medal save 10' | medal1="none" money1=0 |
S levelMc1 savedMEDALc 'New medal save 1' | medal1="none" money1=0 |
S levelMc2 savedMEDALc2 'New medal save 2' | medal1="none" money1=0 |
S levelMc3 savedMEDALc3 'New medal save 3' | medal1="none" money1=0 |
S levelMc4 savedMEDALc4 'New medal save 4' | medal1="none" money1=0 |
S levelMc5 savedMEDALc5 'New medal save 5' | medal1="none" money1=0 |
S levelMc6 savedMEDALc6 'New medal save 6' | medal1="none" money1=0 |
S levelMc7 savedMEDALc7 'New medal save 7' | medal1="none" money1=0 |
S levelMc8 savedMEDALc8 'New medal save 8' | medal1="none" money1=0 |
S levelMc9 savedMEDALc9 'New medal save 9' | medal1="none" money1=0 |
S levelMc10 savedMEDALc10 'New medal save 10' | medal1="none" money1=0 |
S levelMd1 savedMEDALd 'New medal save 1' | medal1="none" money1=0 |
S levelMd2 savedMEDALd2 'New medal save 2' | medal1="none" money1=0 |
S levelMd3 savedMEDALd3 'New medal save 3' | medal1="none" money1=0 |
S levelMd4 savedMEDALd4 'New medal save 4' | medal1="none" money1=0 |
S levelMd5 savedMEDALd5 'New medal save 5' | medal1="none" money1=0 |
S levelMd6 savedMEDALd6 'New medal save 6' | medal1="none" money1=0 |
S levelMd7 savedMEDALd7 'New medal save 7' | medal1="none" money1=0 |
S levelMd8 savedMEDALd8 'New medal save 8' | medal1="none" money1=0 |
S levelMd9 savedMEDALd9 'New medal save 9' | medal1="none" money1=0 |
S levelMd10 savedMEDALd10 'New medal save 10' | medal1="none" money1=0 |
S levelMe1 savedMEDALe 'New medal save 1' | medal1="none" |
S levelMe2 savedMEDALe2 'New medal save 2' | medal1="none" |
S levelMe3 savedMEDALe3 'New medal save 3' | medal1="none" |
S levelMe4 savedMEDALe4 'New medal save 4' | medal1="none" |
S levelMe5 savedMEDALe5 'New medal save 5' | medal1="none" |
S levelSt1 savedSNstats 'New game save created1' | SF1=0 SM1=0 |
K lev5 levelT1a levelT2a
K lev10 levelT1a2 levelT2a2
K lev5b levelT1b levelT2b
K lev10b levelT1b2 levelT2b2
K lev5d levelT1c levelT2c
K lev10d levelT1c2 levelT2c2
K lev1e levelT1 levelT2
F rpClick 0 equip1 ass1 ass2 ass3 C2fire 1 1
F rClick 0 equip2 ap1 ap2 ap3 Cfire 1 1
F r2Click 0 equip3 am1 am2 am3 Cfire 1 1
F rpBClick -4 equip1 ass1 ass2 ass3 C2fire 1 1
F rBClick 8 equip2 ap1 ap2 ap3 Cfire 1 1
F r2BClick 8 equip3 am1 am2 am3 Cfire 1 1
F r2CClick -12 equip3 am1 am2 am3 Cfire 1 1
F rB2Click 0 - Gfire - - Cfire 0 0
F rB4Click 0 - Gfire - - Cfire 0 0
)";

// Keeps the rows whose first character is the table letter, in their original order, so each table
// needs a letter of its own. The expected text starts with a line break right after its opening
// bracket; that gives an empty first line, which is dropped. Each kept line gets its newline back,
// so a missing newline at the end of the input makes no difference.
std::string linesOf(const std::string& all, char table) {
    std::istringstream in(all);
    std::string out, l;
    while (std::getline(in, l))
        if (!l.empty() && l[0] == table) out += l + "\n";
    return out;
}

TEST(Catalogue, EveryDerivedNameKeyAndRowIsTheGames) {
    const Content& content = gameContent();
    // The order of these four dumps is free, because the tables are separated again by letter
    // before they are compared. The order of rows inside a table does matter.
    const std::string derived =
        dump(content) + dumpResultTasks() + dumpRecords(content) + dumpFireHandlers(content);
    // A new table needs its letter here as well as rows in the expected text; without the letter
    // its rows are never compared.
    for (char table : {'L', 'C', 'T', 'R', 'S', 'K', 'F'}) {
        // Adds the table's letter to any failure message inside the loop body.
        SCOPED_TRACE(std::string("table ") + table);
        // Without this, a letter that is missing on both sides would compare two empty strings and
        // pass. A failure here ends the whole test, while a mismatch below still lets the other
        // tables be checked.
        ASSERT_FALSE(linesOf(kToday, table).empty());
        EXPECT_EQ(linesOf(derived, table), linesOf(kToday, table));
    }
}

// The weapon list has no letter in the big table, so it is pinned here. The unlock field, lock
// picture and price are separate columns because one doesn't follow from another: weapon 4 costs 0
// and has no lock picture, yet it has the field unlock4, while weapons 1 and 7 have neither.
TEST(Catalogue, TheWeaponsKeepTheirClassesPricesSoundsAndPictures) {
    // number, class, value, price, unlock field, lock picture, sound, picture
    const char* const expected =
        "1 1 1 0 - - ass1 1\n"
        "2 1 2 1200 unlock2 locked2 ass2 2\n"
        "3 1 3 2500 unlock3 locked3 ass3 3\n"
        "4 2 1 0 unlock4 - ap1 1\n"
        "5 2 2 1400 unlock5 locked5 ap2 2\n"
        "6 2 3 2000 unlock6 locked6 ap3 3\n"
        "7 3 1 0 - - am1 1\n"
        "8 3 2 1600 unlock8 locked8 am2 2\n"
        "9 3 3 2800 unlock9 locked9 am3 3\n";
    std::string derived;
    for (const WeaponDef& w : gameContent().weapons())
        derived += line("%d %d %d %d %s %s %s %d\n", w.number, w.weaponClass, w.value, w.price,
                        orDash(w.unlockField), orDash(w.lockPicture), w.sound, w.picture);
    // The comparison is by content, since one side is a std::string, and it covers number, order
    // and values of all weapons in one step.
    EXPECT_EQ(derived, expected);
    EXPECT_EQ(gameContent().weaponClasses(), 3);
    // The 55 are the S rows above: 4 for options, coins, unlocks and equipment, 5 score records
    // levelU1 to levelU5, 40 medal records in four sets of ten, 5 for levelMe, and levelSt1.
    EXPECT_EQ(gameContent().records().size(), 55u);
}

}  // namespace
}  // namespace tenring
