#pragma once
#include <array>
#include <optional>
#include <span>

#include "range/DrillResolvers.h"

namespace tenring {

// A timed level's medal bands in milliseconds: gold at most `gold`, silver above `silverFrom` up
// to `silverTo`, bronze above `bronzeFrom` up to `bronzeTo`; any other time earns none.
struct TimeBands {
    double gold, silverFrom, silverTo, bronzeFrom, bronzeTo;
};

// A level against the clock: a plate drill, or the bonus range's timed level.
struct TimedDef {
    range::PlateLayout layout;
    const char* plateCounter;
    const char* resultClass;  // the plate counter's class, whose last frame runs the result
    int frames, plates;
    TimeBands bands;
    bool paysCoins;         // and sets `cash1`
    bool playsMedal;        // or only shows it
    const char* textKey;    // the best time as the clock shows it (MM:SS.t)
    const char* msKey;      // the same time in whole milliseconds
    const char* statsTask;  // counts its shots for the profile; null: none
};

// One level of a category, screen "lev<number><suffix>".
struct LevelDef {
    int number;
    const char* fireHandler;
    const char* resolver;
    const char* ringTask = nullptr;  // scores paper targets; null on drills and in the bonus range
    const TimedDef* timed = nullptr;
    // Where a level differs from its category (the bonus range's levels do).
    const char* boundsTask = nullptr;   // null: the category's
    std::optional<bool> sceneMask{};    // unset: the category's
    const char* menuHandler = nullptr;  // null: the category's
    const char* closeHandler = nullptr;
    std::array<const char*, 2> resultTasks{};  // the bonus range's scored level has its own
};

// The score record and the medal records of one family of levels.
struct RecordSetDef {
    const char* scoreKey;
    const char* scoreCopy;
    const char* fieldSuffix;  // `score<n><suffix>`
    int firstScore, lastScore;
    const char* scoreCreatedLog;               // null: no line
    std::span<const char* const> scoreExtras;  // written absent by every rewrite
    const char* medalKeyStem;                  // `<stem><n>`
    const char* medalCopyStem;                 // `<stem>`, then `<stem><n>` from 2 on
    int medals;
    bool medalMoney;  // the records hold `money1` beside `medal1`
};

enum class RangeKind { PaperRange, BonusRange };

// One category of levels: its levels, its weapon class, its screens, handlers and records.
struct CategoryDef {
    int number;  // 1, 2, 3; the bonus range is 4
    RangeKind kind;
    const char* suffix;      // of labels, handlers, score fields and texts
    const char* timeSuffix;  // of the drill-time texts on its select screen
    int weaponClass;         // 0: the gun picture is not set
    const char* selectScreen;
    const char* finishHandler;
    const RecordSetDef* records;
    std::span<const LevelDef> levels;
    // Paper ranges only.
    const char* selectButton = nullptr;  // on the category select
    const char* selectHandler = nullptr;
    const char* lock = nullptr;          // over its button there; null: always open
    const char* menuStarStem = nullptr;  // its stars there ("star1a")
    const char* menuTally = nullptr;     // its completion as the category select counts it
    const char* starStem = nullptr;      // its stars on its select screen ("star1aa")
    const char* tally = nullptr;         // its completion as its select screen counts it
    const char* exitHandler = nullptr;   // the options panel's menu button inside its levels
    const char* menuHandler = nullptr;   // its levels' menu button
    const char* unlockTask = nullptr;    // opens its select screen's levels
    const char* boundsTask = nullptr;
    bool sceneMask = false;                         // the scene seen only through the scope
    std::array<const char*, 2> selectEndsBounds{};  // the bounds tasks its select screen ends
    // The rank title a medal on its sixth level earns, on the screens and on the profile panel.
    const char* rankTitle = nullptr;
    const char* rankPanel = nullptr;
    // The bonus range: the paper range whose result tasks its select screen also ends.
    int selectEndsResultsOf = 0;
};

// One weapon of the armory, screen "w<number>".
struct WeaponDef {
    int number;
    int weaponClass;
    int value;                // its place within the class: the stored equip value
    int price;                // 0: free, no lock overlay
    const char* unlockField;  // its field of the unlock record; null: none
    const char* lockPicture;  // null: no lock
    const char* sound;        // played by each shot of its class's fire handlers
    int picture;              // the frame of the gun picture
};

// Everything the game holds of its content, each fact once.
struct Catalogue {
    std::span<const CategoryDef> categories;   // the paper ranges in order, then the bonus range
    std::span<const RecordSetDef> recordSets;  // in the order the save creates them
    std::span<const WeaponDef> weapons;
};

const Catalogue& gameCatalogue();

}  // namespace tenring
