// Every field of every record, and every best-time key, holding a value that no play writes, read
// by every screen of the game: the sanitizer build finds nothing, and every command of the tour
// finds what it taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/ShippedGame.h"
#include "catalogue/Content.h"
#include "platform/headless/HeadlessSound.h"

namespace tenring {
namespace {

// Numbers far past any count, below 0 and past the doubles' whole numbers (2^53 + 1 reads as
// 2^53), and texts that read as no number, as an infinity, or as such a number.
std::vector<FieldValue> wrongFieldValues() {
    return {1e308,   -1e308,   9007199254740993.0, -1.0, 1e19, "NaN", "-inf",
            "1e999", "-1e308", "9007199254740993"};
}
const char* const kWrongTimeTexts[] = {"1e308", "-1e308", "9007199254740993", "NaN", "-1",
                                       "1e999", "",       "99:99.9"};

// Every screen that shows or uses a stored value, entered as its button would enter it: the main
// menu and its profile, the category select, the four select screens, the armory with a tap on
// every buy and equip button, and a shot in the first level of each category, a drill and the
// bonus range; then the main menu again.
std::string tour() {
    std::string s = "jump gmenu\nframes 1\ntap profile1a\nframes 1\njump lmenu\nframes 2\n";
    for (const char* screen : {"kateg1", "kateg2", "kateg4", "kateg5"})
        s += std::string("jump ") + screen + "\nframes 2\n";
    for (int w = 1; w <= 9; ++w) {
        const std::string n = std::to_string(w);
        s += "jump w" + n + "\nframes 1\ntap equip" + n + "\n";
        if (w != 1 && w != 4 && w != 7) s += "tap unlock" + n + "\n";
        s += "frames 1\n";
    }
    for (const char* level : {"lev1", "lev1b", "lev1d"})
        s += std::string("jump ") + level + "\nframes 1\ntap Fbtn_mc.F_btn1\nframes 3\n";
    for (const char* level : {"lev5", "lev1e", "lev2e"})
        s += std::string("jump ") + level + "\nframes 2\n";
    return s + "jump gmenu\nframes 1\n";
}

struct Tour : test::ShippedGame {
    HeadlessSound sound{engine, [](const std::string&) { return 0.0; }};
    Tour() {
        start(sound);
        run("tap play1\n");
    }
    KeyValueStore& store() { return stores.open("game"); }
    // A save of only `key` holding `value`; the tour's main menu creates every other record.
    void saveOnly(const std::string& key, const StoredValue& value) {
        for (const std::string& k : store().keys()) store().remove(k);
        store().write(key, value);
        store().flush();
    }
};

std::string shown(const FieldValue& v) {
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    if (const auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    return "absent";
}

class WrongStoredValues : public testing::TestWithParam<size_t> {};

// The record with one field replaced at a time, for each wrong value.
TEST_P(WrongStoredValues, EveryFieldOfTheRecordReadEverywhereIsHarmless) {
    const RecordSpec& spec = gameContent().records().specs()[GetParam()];
    Tour t;
    const std::string script = tour();
    for (const InitialField& field : spec.fields) {
        for (const FieldValue& wrong : wrongFieldValues()) {
            Record rec = initialRecord(spec);
            rec.set(field.name, wrong);
            t.saveOnly(spec.key, rec);
            EXPECT_EQ(t.run(script), 0)
                << spec.key << "." << field.name << " = " << shown(wrong) << ": " << t.err.str();
            t.err.str("");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Records, WrongStoredValues,
                         testing::Range(size_t(0), gameContent().records().specs().size()),
                         [](const testing::TestParamInfo<size_t>& p) {
                             return std::string(gameContent().records().specs()[p.param].key);
                         });

TEST(WrongStoredValues, EveryBestTimeKeyReadEverywhereIsHarmless) {
    Tour t;
    const std::string script = tour();
    for (const TimedResultRow& row : timedResults()) {
        for (const char* key : {row.keys().textKey, row.keys().msKey}) {
            for (const char* wrong : kWrongTimeTexts) {
                t.saveOnly(key, std::string(wrong));
                EXPECT_EQ(t.run(script), 0) << key << " = \"" << wrong << "\": " << t.err.str();
                t.err.str("");
            }
        }
    }
}

}  // namespace
}  // namespace tenring
