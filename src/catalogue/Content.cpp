/*
 * Turns the static catalogue tables into the rows that the screens, the range tasks and the save
 * work with. The constructor builds them in a fixed order: weapon sounds, timed results, category
 * rows, level rows and last the record schema. Category rows keep pointers into the timed results,
 * so those are complete before the first category row is made. No row is added after construction,
 * and the lookups are linear searches that return pointers into the object. The free functions at
 * the end answer from a single Content built on first use.
 */
#include "catalogue/Content.h"

#include <stdexcept>

#include "profile/Coins.h"
#include "range/ShotTasks.h"

namespace tenring {
namespace {

const std::string kLevelStem = "lev";

std::string levelLabel(const CategoryDef& c, int n) {
    // Level 10 of the category with suffix "b" becomes "lev10b". Suffixes must differ between
    // categories, since the searches return the first row whose label matches.
    return kLevelStem + std::to_string(n) + c.suffix;
}

InitialField text(std::string name, std::string value) {
    return {std::move(name), std::move(value), 0};
}
InitialField number(std::string name, double value) {
    // The text stays unset, which keeps a numeric 0 apart from the text "0" that text() stores.
    return {std::move(name), std::nullopt, value};
}

// A category's paper-target level, drill or bonus level as a row of the level catalogue.
LevelSpec levelRow(const CategoryDef& c, const LevelDef& l) {
    const bool paper = c.kind == RangeKind::PaperRange;
    LevelSpec s{};
    s.label = levelLabel(c, l.number);
    s.category = c.number;
    s.number = l.number;
    // The bonus range's timed level has a clock too but does not count as a drill, hence both
    // tests.
    s.drill = paper && l.timed;
    // Class 0 has no equip field, so the name stays empty instead of becoming "equip0".
    s.weaponField = c.weaponClass ? equipField(c.weaponClass) : std::string();
    s.fireHandler = l.fireHandler;
    // The bonus category sets neither a bounds task nor a menu handler to fall back on, so each of
    // its levels has to name its own.
    s.boundsTask = l.boundsTask ? l.boundsTask : c.boundsTask;
    s.ringTask = l.ringTask;
    s.resolver = l.resolver;
    s.resultTasks[0] = l.resultTasks[0];
    s.resultTasks[1] = l.resultTasks[1];
    // Level 3 of the second category gets "saveScore3b". The bonus range's scored level names its
    // save task in resultTasks instead.
    if (paper && !l.timed) s.resultTask = "saveScore" + std::to_string(l.number) + c.suffix;
    s.statsTask = !paper ? nullptr : l.timed ? l.timed->statsTask : range::stats1a;
    s.menuHandler = l.menuHandler ? l.menuHandler : c.menuHandler;
    s.finishHandler = c.finishHandler;
    s.closeHandler = l.closeHandler;
    // Slot k serves level k of every paper range; the bonus range shows no ads.
    s.adSlot = paper ? l.number : 0;
    // An unset optional takes the category's value, while an explicit false still overrides a
    // category that says true; a plain bool could not tell the two apart.
    s.sceneMask = l.sceneMask.value_or(c.sceneMask);
    s.closeUpMask = paper && !l.timed;
    return s;
}

TimedResultRow timedRow(const CategoryDef& c, const LevelDef& l) {
    const TimedDef& t = *l.timed;
    // The level name in the time keys stays null for now: it has to point into this row's own
    // screen string, and the row has yet to move into its vector. The constructor fills it in at
    // the end.
    return {t, levelLabel(c, l.number), l.resolver, {nullptr, t.textKey, t.msKey}};
}

void addScoreRecord(RecordSchema& out, const RecordSetDef& r) {
    RecordSpec spec{r.scoreKey, r.scoreCopy, {}, std::nullopt, {}};
    // Text "0" stands for no score yet.
    for (int n = r.firstScore; n <= r.lastScore; ++n)
        spec.fields.push_back(text("score" + std::to_string(n) + r.fieldSuffix, "0"));
    if (r.scoreCreatedLog) spec.createdLog = r.scoreCreatedLog;
    spec.rewriteExtras.assign(r.scoreExtras.begin(), r.scoreExtras.end());
    out.add(std::move(spec));
}

void addMedalRecords(RecordSchema& out, const RecordSetDef& r) {
    for (int n = 1; n <= r.medals; ++n) {
        const std::string k = std::to_string(n);
        // The key is numbered from 1 but the copy only from 2: stem "savedMEDALb" gives
        // "savedMEDALb", then "savedMEDALb2", beside the keys "levelMb1" and "levelMb2".
        RecordSpec spec{r.medalKeyStem + k,
                        r.medalCopyStem + (n == 1 ? std::string() : k),
                        {},
                        "New medal save " + k,
                        {}};
        spec.fields.push_back(text("medal1", "none"));
        if (r.medalMoney) spec.fields.push_back(number("money1", 0));
        out.add(std::move(spec));
    }
}

RecordSchema recordRows(const Catalogue& cat, int weaponClasses) {
    RecordSchema out;
    out.add({"levelO1",
             "savedSNoption",
             {text("sensNum", "50"), text("speedXNum", "6"), text("speedYNum", "6"),
              text("sound1", "1"), text("vibra1", "0")},
             "New game save created option",
             {}});
    out.add({coins::kKey, "savedSNCoin", {number("coin1", 100)}, "New game save created0", {}});
    // Each value is the vertical position of the weapon's lock overlay: 605 shows the lock.
    RecordSpec unlock{"levelUnl1", "savedSNUnlock", {}, std::nullopt, {}};
    for (const WeaponDef& w : cat.weapons)
        if (w.unlockField) unlock.fields.push_back(text(w.unlockField, "605"));
    out.add(std::move(unlock));
    RecordSpec equip{"levelEqu1", "savedSNEquip", {}, std::nullopt, {}};
    // "1" selects the weapon whose value is 1, which the catalogue makes free in each class, so a
    // new save starts with free weapons equipped.
    for (int k = 1; k <= weaponClasses; ++k) equip.fields.push_back(text(equipField(k), "1"));
    out.add(std::move(equip));
    for (const RecordSetDef& r : cat.recordSets) addScoreRecord(out, r);
    // A loop of its own, so that the score records of all families come before the first medal
    // record.
    for (const RecordSetDef& r : cat.recordSets) addMedalRecords(out, r);
    out.add({"levelSt1",
             "savedSNstats",
             {number("SF1", 0), number("SM1", 0)},
             "New game save created1",
             {}});
    return out;
}

const TimedResultRow* timedOf(std::span<const TimedResultRow> rows, const std::string& label) {
    for (const TimedResultRow& r : rows)
        if (r.screen == label) return &r;
    return nullptr;
}

}  // namespace

std::string equipField(int weaponClass) {
    return "equip" + std::to_string(weaponClass);
}

Content::Content(const Catalogue& cat) : catalogue_(cat) {
    for (const WeaponDef& w : cat.weapons) {
        // Classes and values count from 1, and a 0 would index out of range below. Weapon 9, of
        // class 3 and value 3, lands in weaponSounds_[2].sounds[2]. Growing on demand lets the
        // weapons come in any order.
        if (size_t(w.weaponClass) > weaponSounds_.size())
            weaponSounds_.resize(size_t(w.weaponClass));
        range::WeaponClassSounds& cls = weaponSounds_[size_t(w.weaponClass - 1)];
        cls.equipField = equipField(w.weaponClass);
        if (size_t(w.value) > cls.sounds.size()) cls.sounds.resize(size_t(w.value));
        cls.sounds[size_t(w.value - 1)] = w.sound;
    }
    // The timed results first, so the category rows can point at them: the drills category by
    // category, then the bonus range's.
    timed_.reserve(cat.categories.size() * 2 + 1);
    for (RangeKind kind : {RangeKind::PaperRange, RangeKind::BonusRange})
        for (const CategoryDef& c : cat.categories)
            if (c.kind == kind)
                for (const LevelDef& l : c.levels)
                    if (l.timed) timed_.push_back(timedRow(c, l));
    for (const CategoryDef& c : cat.categories) {
        if (c.kind != RangeKind::PaperRange) continue;
        const RecordSetDef& r = *c.records;
        // The values follow CategoryRow's field order. The slot is the size before the row goes
        // in, so the third category gets 2. Names that may be null become "", because a
        // std::string must not be built from null; the other names have to be set for every paper
        // range.
        categories_.push_back(CategoryRow{c.number,
                                          categories_.size(),
                                          c.suffix,
                                          c.timeSuffix,
                                          c.selectScreen,
                                          c.selectButton,
                                          c.selectHandler,
                                          c.lock ? c.lock : "",
                                          c.exitHandler,
                                          c.menuHandler,
                                          c.finishHandler,
                                          c.unlockTask,
                                          c.starStem,
                                          c.menuStarStem,
                                          r.scoreKey,
                                          r.scoreCopy,
                                          r.medalKeyStem,
                                          r.medalCopyStem,
                                          c.tally,
                                          c.menuTally,
                                          int(c.levels.size()),
                                          timedOf(timed_, levelLabel(c, 5)),
                                          timedOf(timed_, levelLabel(c, 10)),
                                          c.weaponClass,
                                          {},
                                          c.rankTitle ? c.rankTitle : "",
                                          c.rankPanel ? c.rankPanel : ""});
        // An unused slot of the fixed array is null and is left out.
        for (const char* b : c.selectEndsBounds)
            if (b) categories_.back().selectEndsBounds.push_back(b);
    }
    // The paper-target levels category by category, then the drills, then the bonus range.
    for (const CategoryDef& c : cat.categories)
        if (c.kind == RangeKind::PaperRange)
            for (const LevelDef& l : c.levels)
                if (!l.timed) levels_.push_back(levelRow(c, l));
    // With the present tables the 24 paper-target levels take slots 0 to 23, so "lev5" sits at 24
    // and the bonus range starts at 30.
    for (const CategoryDef& c : cat.categories)
        if (c.kind == RangeKind::PaperRange)
            for (const LevelDef& l : c.levels)
                if (l.timed) levels_.push_back(levelRow(c, l));
    for (const CategoryDef& c : cat.categories)
        if (c.kind == RangeKind::BonusRange) {
            for (const LevelDef& l : c.levels) levels_.push_back(levelRow(c, l));
            bonusSelectScreen_ = c.selectScreen;
            bonusEndsResultsOf_ = c.selectEndsResultsOf;
        }
    // Done only now that the rows have stopped moving: a short string keeps its characters inside
    // itself, so moving a row would leave an earlier pointer dangling.
    for (TimedResultRow& t : timed_) t.timeKeys.level = t.screen.c_str();
    // weaponClasses() is the size of the weapon sounds, so this has to follow the weapon loop.
    records_ = recordRows(cat, weaponClasses());
}

const CategoryRow& Content::category(int number) const {
    for (const CategoryRow& c : categories_)
        if (c.number == number) return c;
    // The bonus range's number ends up here too, since categories_ holds paper ranges only.
    throw std::out_of_range("no category " + std::to_string(number));
}

const LevelSpec* Content::findLevel(std::string_view label) const {
    for (const LevelSpec& l : levels_)
        if (label == l.label) return &l;
    return nullptr;
}

const TimedResultRow* Content::findTimedResult(std::string_view screen) const {
    for (const TimedResultRow& r : timed_)
        if (screen == r.screen) return &r;
    return nullptr;
}

const Content& gameContent() {
    // The static lives until the program ends, so rows and pointers obtained through the functions
    // below can be kept.
    static const Content content(gameCatalogue());
    return content;
}

std::span<const LevelSpec> levelSpecs() {
    return gameContent().levels();
}
const LevelSpec* findLevel(std::string_view label) {
    return gameContent().findLevel(label);
}
std::span<const TimedResultRow> timedResults() {
    return gameContent().timedResults();
}
const TimedResultRow* findTimedResult(std::string_view screen) {
    return gameContent().findTimedResult(screen);
}
std::span<const CategoryRow> categories() {
    return gameContent().categories();
}
const CategoryRow& category(int number) {
    return gameContent().category(number);
}
std::string selectScreenOf(const LevelSpec& level) {
    // Bonus levels are sorted out first, because category() would throw for them.
    return level.category == kBonusCategory ? "kateg5" : category(level.category).selectScreen;
}

}  // namespace tenring
