/*
 * Runs loadOrCreate against a memory store that notes each write, and checks three results
 * together: the records stored, the copies in SavedRecords and the log lines. The expected fresh
 * save is spelled out in freshSave in creation order, so a record that is missing, added or moved
 * fails the first test. The later tests put something in the store first, then clear the notes so
 * that only the writes of the call under test are counted. The last test needs no store and pins
 * down what reading a copy gives before and after it is loaded.
 */
#include "profile/LoadOrCreate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreTestUtil.h"
#include "catalogue/Content.h"
#include "engine/Absent.h"
#include "profile/RecordSchema.h"

namespace tenring {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One record of a fresh save, seen from its three sides: the key in the store, the name of the
// copy in memory, and the fields in the form show() gives. Quotes therefore matter: "50" is a text
// and 100 is a number, and mixing them up fails the comparison.
struct Expected {
    std::string key;
    std::string copy;
    std::string fields;
    std::string log;  // empty: no line
};

// Both ends are included and the suffix follows the number, so scores("e", 2, 5) gives score2e="0"
// up to score5e="0", joined by single spaces as show() joins them.
std::string scores(const std::string& suffix, int from, int to) {
    std::string out;
    for (int i = from; i <= to; ++i)
        out += (out.empty() ? "" : " ") + ("score" + std::to_string(i) + suffix) + "=\"0\"";
    return out;
}

// The records of a fresh save, in the order they are created, written out on their own.
std::vector<Expected> freshSave() {
    std::vector<Expected> out = {
        {"levelO1", "savedSNoption",
         R"(sensNum="50" speedXNum="6" speedYNum="6" sound1="1" vibra1="0")",
         "New game save created option"},
        {"levelC1", "savedSNCoin", "coin1=100", "New game save created0"},
        {"levelUnl1", "savedSNUnlock",
         R"(unlock2="605" unlock3="605" unlock4="605" unlock5="605" unlock6="605" unlock8="605" unlock9="605")",
         ""},
        {"levelEqu1", "savedSNEquip", R"(equip1="1" equip2="1" equip3="1")", ""},
        {"levelU1", "savedSN", scores("", 1, 10), "New game save created1"},
        {"levelU2", "savedSN2", scores("b", 1, 10), "New game save created2"},
        {"levelU3", "savedSN3", scores("c", 1, 10), "New game save created3"},
        {"levelU4", "savedSN4", scores("d", 1, 10), "New game save created4"},
        {"levelU5", "savedSN5", scores("e", 2, 5), ""},
    };
    // The first record of a family has a number in its key but none in its copy name: levelMb1
    // goes with savedMEDALb, levelMb2 with savedMEDALb2. The log line names no family, so the same
    // text is expected again for every family.
    for (std::string family : {"", "b", "c", "d"}) {
        for (int i = 1; i <= 10; ++i) {
            out.push_back({"levelM" + family + std::to_string(i),
                           "savedMEDAL" + family + (i == 1 ? "" : std::to_string(i)),
                           R"(medal1="none" money1=0)", "New medal save " + std::to_string(i)});
        }
    }
    // This family stands apart because it has five records instead of ten and no money1 field.
    for (int i = 1; i <= 5; ++i) {
        out.push_back({"levelMe" + std::to_string(i),
                       "savedMEDALe" + std::string(i == 1 ? "" : std::to_string(i)),
                       R"(medal1="none")", "New medal save " + std::to_string(i)});
    }
    // The statistics record is created last, which the plain text test below relies on when it
    // looks at the end of the log. Its log line is the same text as the one for levelU1.
    out.push_back({"levelSt1", "savedSNstats", "SF1=0 SM1=0", "New game save created1"});
    return out;
}

TEST(LoadOrCreate, FirstEntryCreatesEveryRecordInOrderWithItsLogLine) {
    RecordingStore store;
    SavedRecords saved{gameContent().records()};
    DebugLog log;
    // True means the coin record had to be created, which marks a first entry.
    EXPECT_TRUE(loadOrCreate(store, saved, log));

    std::vector<Expected> expected = freshSave();
    ASSERT_EQ(expected.size(), 55u);
    std::vector<std::string> keys, logs;
    for (const Expected& e : expected) {
        keys.push_back(e.key);
        if (!e.log.empty()) logs.push_back(e.log);
        EXPECT_EQ(show(store.read(e.key)), e.fields) << e.key;
        // Two things can be wrong here, and each has its own check: a null pointer means the copy
        // name is unknown, an empty optional means the copy was never loaded.
        const std::optional<Record>* copy = saved.byCopyName(e.copy);
        ASSERT_NE(copy, nullptr) << e.copy;
        ASSERT_TRUE(copy->has_value()) << e.copy;
        EXPECT_EQ(show(**copy), e.fields) << e.copy;
        // Compares addresses, not contents: the key and the copy name must lead to the same slot,
        // or a save made by key would not be seen by code reading by copy name.
        EXPECT_EQ(saved.byKey(e.key), copy) << e.key << " and " << e.copy;
    }
    EXPECT_THAT(store.written, ElementsAreArray(keys));  // no time key, nothing twice
    EXPECT_EQ(store.keys().size(), 55u);
    EXPECT_EQ(store.flushes, 55);  // each creation flushed at once
    EXPECT_THAT(log.drain(), ElementsAreArray(logs));
}

TEST(LoadOrCreate, SecondEntryWritesNothingAndLoadsWhatIsStored) {
    RecordingStore store;
    SavedRecords first{gameContent().records()};
    DebugLog log;
    loadOrCreate(store, first, log);
    // A change made in the first run must be what the second run loads.
    store.write("levelC1", Record{{"coin1", 375.0}});
    // Forgets the first run and the write just above, so that whatever is noted from here on comes
    // from the second entry.
    store.written.clear();
    log.drain();
    int flushes = store.flushes;

    SavedRecords second{gameContent().records()};
    EXPECT_FALSE(loadOrCreate(store, second, log));
    EXPECT_THAT(store.written, IsEmpty());
    EXPECT_EQ(store.flushes, flushes);
    EXPECT_THAT(log.drain(), IsEmpty());
    // 375 can only come from the store, since a created coin record would hold 100.
    EXPECT_EQ(show(*second.copy("savedSNCoin")), "coin1=375");
    EXPECT_EQ(show(*second.copy("savedMEDALd7")), R"(medal1="none" money1=0)");
}

// A record counts as existing even when it is empty, holds a text where a fresh save has a number,
// or has an unknown field. None of this is repaired on loading.
TEST(LoadOrCreate, ExistingRecordsAreLoadedUnchangedWhateverTheyLack) {
    RecordingStore store;
    store.write("levelC1", Record{{"coin1", std::string("250")}});
    store.write("levelO1", Record{});
    store.write("levelM3", Record{{"medal1", std::string("silver")}, {"extra", 1.0}});
    store.written.clear();
    SavedRecords saved{gameContent().records()};
    DebugLog log;

    EXPECT_FALSE(loadOrCreate(store, saved, log));  // the coin record was there: no welcome
    EXPECT_EQ(show(*saved.copy("savedSNCoin")), R"(coin1="250")");
    EXPECT_EQ(show(*saved.copy("savedSNoption")), "");
    EXPECT_EQ(show(*saved.copy("savedMEDAL3")), R"(medal1="silver" extra=1)");
    // The 55 records of a fresh save less the 3 planted above. The result was still false, because
    // it depends on the coin record and not on whether anything was created.
    EXPECT_EQ(store.written.size(), 52u);
    for (const char* key : {"levelC1", "levelO1", "levelM3"})
        EXPECT_EQ(std::count(store.written.begin(), store.written.end(), key), 0) << key;
    std::vector<std::string> lines = log.drain();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "New game save created option"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "New game save created0"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "New medal save 3"), 4);  // Mb3, Mc3, Md3, Me3
}

TEST(LoadOrCreate, PlainTextUnderARecordKeyIsKeptAsideAndCreatedAgain) {
    RecordingStore store;
    store.write("levelSt1", std::string("garbage"));
    SavedRecords saved{gameContent().records()};
    DebugLog log;
    loadOrCreate(store, saved, log);
    EXPECT_EQ(show(store.read("levelSt1")), "SF1=0 SM1=0");
    // levelSt1 is handled last, so its two lines end the log: first the notice naming the key,
    // then the usual creation line.
    std::vector<std::string> lines = log.drain();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(lines[lines.size() - 2], ::testing::HasSubstr("levelSt1"));
    EXPECT_EQ(lines.back(), "New game save created1");
    // The text itself is kept aside before the record replaces it.
    ASSERT_EQ(store.keptAside.size(), 1u);
    EXPECT_EQ(store.keptAside[0].first, "levelSt1");
    EXPECT_EQ(show(store.keptAside[0].second), "plain \"garbage\"");
}

// Three cases are kept apart: a known copy that is not loaded throws Absent, an unknown copy name
// throws out_of_range, and a field missing from a loaded copy is just an absent value, with no
// throw.
TEST(SavedRecords, ReadingACopyBeforeItIsLoadedThrowsAbsent) {
    SavedRecords saved{gameContent().records()};
    EXPECT_THROW(saved.field("savedSNCoin", "coin1"), Absent);
    EXPECT_THROW(fieldOf(saved.copy("savedSNstats"), "SF1"), Absent);
    EXPECT_THROW(saved.field("savedNothing", "coin1"), std::out_of_range);
    saved.copy("savedSNCoin") = Record{{"coin1", 100.0}};
    EXPECT_TRUE(saved.field("savedSNCoin", "coin1").equals(100));
    EXPECT_TRUE(saved.field("savedSNCoin", "coin2").isAbsent());
}

}  // namespace
}  // namespace tenring
