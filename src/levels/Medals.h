#pragma once
#include <string>
#include <string_view>

#include "profile/Value.h"

namespace tenring {

class GameRoot;
class KeyValueStore;

enum class Medal { None, Bronze, Silver, Gold };

// A drill's time bands in milliseconds: gold at most `gold`, silver above `silverFrom` up to
// `silverTo`, bronze above `bronzeFrom` up to `bronzeTo`.
struct TimeBands {
    double gold, silverFrom, silverTo, bronzeFrom, bronzeTo;
};

constexpr TimeBands kLevel5Bands{8000, 8000, 12000, 12000, 15000};
constexpr TimeBands kLevel10Bands{9000, 9000, 12000, 12000, 15000};
constexpr TimeBands kLevel10Category3Bands{12000, 12000, 15000, 15000, 20000};
constexpr TimeBands kBonusLevel1Bands{11000, 12000, 15000, 15000, 20000};

// The medal of a stored best time; an absent time, or one outside every band, earns none.
Medal medalOfTime(const Value& ms, const TimeBands& bands);
// The medal of a stored medal text ("none", "bronze", "silver", "gold").
Medal medalOfText(const Value& text);
// Completion points of one level: bronze 3, silver 6, gold 10.
int completionPoints(Medal m);

// One category of levels: the suffixes and keys that tell it apart.
struct Category {
    int number;              // 1, 2, 3
    const char* suffix;      // "", "b", "d": labels, handlers, score fields, texts
    const char* timeSuffix;  // "", "b", "c": time texts of the select screen
    const char* screen;      // "kateg1", "kateg2", "kateg4"
    const char* scoreKey;    // the record of the best scores, and its copy
    const char* scoreCopy;
    const char* medalKeyStem;   // "levelM", "levelMb", "levelMd": the medal records
    const char* medalCopyStem;  // "savedMEDAL", "savedMEDALb", "savedMEDALd"
    const char* level5Text;     // time keys of the level-5 and level-10 drills
    const char* level5Ms;
    const char* level10Text;
    const char* level10Ms;
    TimeBands level10Bands;
};

const Category& category(int number);  // 1, 2 or 3

// The copy name of a category level's medal record (`savedMEDAL`, `savedMEDAL2`, ...).
std::string medalCopy(const Category& c, int level);
// The medal of level 1..10 of a category: by its record, or for the drills by its best time.
Medal levelMedal(GameRoot& root, const Category& c, int level);

}  // namespace tenring
