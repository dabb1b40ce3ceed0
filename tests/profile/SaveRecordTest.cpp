/*
 * Saves changes on top of a freshly created save and checks that the store and the copy in memory
 * end up with the same whole record. A save starts from the copy, puts the changed fields in and
 * writes everything back, so the tests look at the untouched fields as much as at the changed
 * ones. They also count writes and flushes, since records saved together must share one flush.
 */
#include "profile/SaveRecord.h"

#include <gtest/gtest.h>

#include "StoreTestUtil.h"
#include "catalogue/Content.h"
#include "engine/Absent.h"
#include "profile/LoadOrCreate.h"

namespace tenring {
namespace {

class SaveRecordTest : public ::testing::Test {
  protected:
    // Creating the fresh save already writes and flushes every record. The list is emptied and the
    // flush count remembered here, so the tests see only their own saves.
    void SetUp() override {
        loadOrCreate(store, saved, log);
        store.written.clear();
        flushes = store.flushes;
    }
    // The stored record and the copy must be the same whole record.
    std::string storedAndCopy(const char* key) {
        std::string stored = show(store.read(key));
        // The key must belong to a record whose copy is loaded, as both levels are dereferenced
        // unchecked.
        EXPECT_EQ(stored, show(**saved.byKey(key))) << key;
        return stored;
    }

    RecordingStore store;
    SavedRecords saved{gameContent().records()};
    DebugLog log;
    int flushes = 0;
};

// A fresh levelU1 has ten scores. Its first save adds five more fields that are present but have
// no value, shown as a dash.
TEST_F(SaveRecordTest, FirstScoreRewriteCarriesScore11To15AsAbsentFields) {
    saveRecord(store, saved, "levelU1", {{"score3", 57.0}});
    EXPECT_EQ(storedAndCopy("levelU1"),
              R"(score1="0" score2="0" score3=57 score4="0" score5="0" score6="0" score7="0" )"
              R"(score8="0" score9="0" score10="0" score11=- score12=- score13=- score14=- )"
              R"(score15=-)");
    // The other categories' score records have no such fields.
    saveRecord(store, saved, "levelU2", {{"score1b", 12.0}});
    EXPECT_EQ(saved.copy("savedSN2")->size(), 10u);
}

TEST_F(SaveRecordTest, SavingReplacesTheWholeRecordCarryingKinds) {
    // Buying the weapon of unlock5 after the one of unlock3: the others keep their kinds.
    saveRecord(store, saved, "levelUnl1", {{"unlock3", 2500.0}});
    // Builds on the copy left by the save before it: unlock3 must still be the number 2500 here,
    // while the weapons not bought stay the text "605".
    saveRecord(store, saved, "levelUnl1", {{"unlock5", 2500.0}});
    EXPECT_EQ(storedAndCopy("levelUnl1"),
              R"(unlock2="605" unlock3=2500 unlock4="605" unlock5=2500 unlock6="605" )"
              R"(unlock8="605" unlock9="605")");
    // One sensitivity press: three numbers written, the sound and vibration texts carried.
    saveRecord(store, saved, "levelO1",
               {{"sensNum", 60.0}, {"speedXNum", 5.0}, {"speedYNum", 5.0}});
    EXPECT_EQ(storedAndCopy("levelO1"),
              R"(sensNum=60 speedXNum=5 speedYNum=5 sound1="1" vibra1="0")");
    EXPECT_EQ(store.written, (std::vector<std::string>{"levelUnl1", "levelUnl1", "levelO1"}));
    EXPECT_EQ(store.flushes, flushes + 3);
}

// The store still holds equip1 as "1", yet it is written absent: carried fields come from the
// copy, never from the stored record. The unknown note goes behind the record's own fields.
TEST_F(SaveRecordTest, FieldsTheCopyLacksAreWrittenAbsentAndExtrasAreCarried) {
    // A record loaded from an older or edited save.
    saved.copy("savedSNEquip") = Record{{"equip2", std::string("3")}, {"note", std::string("x")}};
    saveRecord(store, saved, "levelEqu1", {{"equip3", 2.0}});
    EXPECT_EQ(storedAndCopy("levelEqu1"), R"(equip1=- equip2="3" equip3=2 note="x")");
}

// The price is taken from the balance in the copy, 100 - 80 = 20. One flush for both records keeps
// the payment and the weapon together.
TEST_F(SaveRecordTest, APurchaseWritesTwoRecordsWithOneFlush) {
    saveRecords(
        store, saved,
        {{"levelC1", {{"coin1", fieldOf(saved.copy("savedSNCoin"), "coin1").asNumber() - 80}}},
         {"levelUnl1", {{"unlock2", 2500.0}}}});
    EXPECT_EQ(store.written, (std::vector<std::string>{"levelC1", "levelUnl1"}));
    EXPECT_EQ(store.flushes, flushes + 1);
    EXPECT_EQ(storedAndCopy("levelC1"), "coin1=20");
    EXPECT_EQ(show(store.read("levelUnl1")).substr(0, 14), "unlock2=2500 u");
}

// The coin change comes first in the list and would succeed alone, so it staying at 100 shows that
// every copy is checked before anything is changed or written.
TEST_F(SaveRecordTest, AnUnloadedCopyChangesNothing) {
    saved.copy("savedSNUnlock").reset();
    EXPECT_THROW(saveRecord(store, saved, "levelUnl1", {{"unlock2", 2500.0}}), Absent);
    EXPECT_THROW(saveRecords(store, saved,
                             {{"levelC1", {{"coin1", 0.0}}}, {"levelUnl1", {{"unlock2", 2500.0}}}}),
                 Absent);
    EXPECT_EQ(show(*saved.copy("savedSNCoin")), "coin1=100");
    EXPECT_TRUE(store.written.empty());
    EXPECT_EQ(store.flushes, flushes);
    EXPECT_THROW(saveRecord(store, saved, "levelT1a", {}), std::out_of_range);
}

TEST_F(SaveRecordTest, TimePairIsTwoPlainTextsAndOneFlush) {
    const TimeKeys* keys = &findTimedResult("lev10b")->keys();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(readPlainText(store, keys->msKey).isAbsent());
    // With no time stored the comparison is false, so a missing time never passes as a fast one.
    EXPECT_FALSE(readPlainText(store, keys->msKey).atMost(15000));
    saveTimePair(store, *keys, "00:14.3", "14300");
    EXPECT_EQ(store.written, (std::vector<std::string>{"levelT1b2", "levelT2b2"}));
    EXPECT_EQ(store.flushes, flushes + 1);
    EXPECT_EQ(show(store.read("levelT1b2")), R"(plain "00:14.3")");
    // The stored text "14300" is compared as a number here, because the other side is a number.
    EXPECT_TRUE(readPlainText(store, "levelT2b2").atMost(15000));
    EXPECT_TRUE(readPlainText(store, "levelC1").isAbsent());  // a record is no plain text
}

}  // namespace
}  // namespace tenring
