#include "levels/Medals.h"

#include <array>
#include <stdexcept>

#include "profile/SaveRecord.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

const std::array<Category, 3> kCategories = {{
    {1, "", "", "kateg1", "levelU1", "savedSN", "levelM", "savedMEDAL", "levelT1a", "levelT2a",
     "levelT1a2", "levelT2a2", kLevel10Bands},
    {2, "b", "b", "kateg2", "levelU2", "savedSN2", "levelMb", "savedMEDALb", "levelT1b", "levelT2b",
     "levelT1b2", "levelT2b2", kLevel10Bands},
    {3, "d", "c", "kateg4", "levelU4", "savedSN4", "levelMd", "savedMEDALd", "levelT1c", "levelT2c",
     "levelT1c2", "levelT2c2", kLevel10Category3Bands},
}};

}  // namespace

Medal medalOfTime(const Value& ms, const TimeBands& b) {
    if (ms.atMost(Value(b.gold))) return Medal::Gold;
    if (ms.greater(Value(b.silverFrom)) && ms.atMost(Value(b.silverTo))) return Medal::Silver;
    if (ms.greater(Value(b.bronzeFrom)) && ms.atMost(Value(b.bronzeTo))) return Medal::Bronze;
    return Medal::None;
}

Medal medalOfText(const Value& text) {
    if (text.equals(Value("bronze"))) return Medal::Bronze;
    if (text.equals(Value("silver"))) return Medal::Silver;
    if (text.equals(Value("gold"))) return Medal::Gold;
    return Medal::None;
}

int completionPoints(Medal m) {
    switch (m) {
        case Medal::Bronze:
            return 3;
        case Medal::Silver:
            return 6;
        case Medal::Gold:
            return 10;
        case Medal::None:
            break;
    }
    return 0;
}

const Category& category(int number) {
    if (number < 1 || number > 3) throw std::out_of_range("no category " + std::to_string(number));
    return kCategories[size_t(number - 1)];
}

std::string medalCopy(const Category& c, int level) {
    return std::string(c.medalCopyStem) + (level == 1 ? "" : std::to_string(level));
}

Medal levelMedal(GameRoot& root, const Category& c, int level) {
    KeyValueStore& store = root.openStore();
    if (level == 5) return medalOfTime(readPlainText(store, c.level5Ms), kLevel5Bands);
    if (level == 10) return medalOfTime(readPlainText(store, c.level10Ms), c.level10Bands);
    return medalOfText(root.saved.field(medalCopy(c, level), "medal1"));
}

}  // namespace tenring
