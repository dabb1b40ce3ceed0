#pragma once
#include <span>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "catalogue/CategoryRow.h"
#include "catalogue/LevelSpec.h"
#include "catalogue/TimedResultRow.h"
#include "profile/RecordSchema.h"
#include "range/FireHandlers.h"

namespace tenring {

// What the screens, tasks and the save use, derived from one catalogue: the category rows, the
// level rows, the timed results, the record schema and the weapons' sounds.
class Content {
  public:
    explicit Content(const Catalogue& catalogue);
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    const Catalogue& catalogue() const { return catalogue_; }
    // The paper ranges.
    std::span<const CategoryRow> categories() const { return categories_; }
    const CategoryRow& category(int number) const;  // throws std::out_of_range
    // Every level: the paper-target levels category by category, the drills, the bonus range.
    std::span<const LevelSpec> levels() const { return levels_; }
    const LevelSpec* findLevel(std::string_view label) const;
    // The drills category by category, then the bonus range's timed level.
    std::span<const TimedResultRow> timedResults() const { return timed_; }
    const TimedResultRow* findTimedResult(std::string_view screen) const;
    const RecordSchema& records() const { return records_; }
    std::span<const WeaponDef> weapons() const { return catalogue_.weapons; }
    int weaponClasses() const { return int(weaponSounds_.size()); }
    // The weapons of class k, at k - 1, as a shot hears them.
    const range::WeaponSounds& weaponSounds() const { return weaponSounds_; }
    // The bonus range's select screen, and the paper range whose result tasks it also ends.
    const std::string& bonusSelectScreen() const { return bonusSelectScreen_; }
    int bonusSelectEndsResultsOf() const { return bonusEndsResultsOf_; }

  private:
    const Catalogue& catalogue_;
    std::vector<TimedResultRow> timed_;
    std::vector<CategoryRow> categories_;
    std::vector<LevelSpec> levels_;
    RecordSchema records_;
    range::WeaponSounds weaponSounds_;
    std::string bonusSelectScreen_;
    int bonusEndsResultsOf_ = 0;
};

// The field of the equipped-weapon record that holds class k's weapon.
std::string equipField(int weaponClass);

// The game's content, derived once from its catalogue.
const Content& gameContent();

}  // namespace tenring
