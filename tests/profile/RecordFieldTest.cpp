#include "profile/RecordField.h"

#include <gtest/gtest.h>

#include <string>

#include "StoreTestUtil.h"
#include "catalogue/Content.h"
#include "platform/sqlite/SqliteStore.h"
#include "profile/RecordSchema.h"
#include "profile/SaveRecord.h"

namespace tenring {
namespace {

// A record far larger than any the game makes: lookups past the small-record search go through
// the index, which must agree with the fields in order.
TEST(RecordField, ARecordOfTwentyThousandFieldsLoadsAndSavesWholeInOrder) {
    constexpr int kFields = 20000;
    std::string text = "{";
    for (int i = 0; i < kFields; ++i)
        text += (i ? "," : "") + ("\"f" + std::to_string(i) + "\":") +
                (i % 3 == 0   ? std::to_string(i)
                 : i % 3 == 1 ? "\"t\""
                              : "null");
    text += "}";
    std::optional<StoredValue> decoded = SqliteStore::decode(text);
    ASSERT_TRUE(decoded && std::holds_alternative<Record>(*decoded));
    const Record& record = std::get<Record>(*decoded);
    ASSERT_EQ(record.size(), size_t(kFields));
    EXPECT_EQ(SqliteStore::encode(record), text);
    for (int i : {0, 1, 2, 16, 17, 9999, kFields - 1}) {
        SCOPED_TRACE(i);
        const Field* f = findField(record, "f" + std::to_string(i));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f, &record[size_t(i)]);
    }
    EXPECT_EQ(findField(record, "f20000"), nullptr);
    EXPECT_TRUE(fieldValue(record, "f300").equals(300));

    // A save carries every field of the copy, in its order, behind the record's own fields.
    const RecordSpec& coins = *gameContent().records().findKey("levelC1");
    Record saved = rewrittenRecord(coins, record, {{"coin1", 125.0}, {"f5", 5.0}});
    ASSERT_EQ(saved.size(), size_t(kFields) + 1);
    EXPECT_EQ(show(Record{saved[0], saved[1], saved[6]}), "coin1=125 f0=0 f5=5");
    EXPECT_EQ(saved[size_t(kFields)].name, "f19999");
}

TEST(RecordField, ANameGivenTwiceKeepsItsFirstPlaceAndLastValue) {
    // Small and large records alike.
    for (int extra : {0, 40}) {
        SCOPED_TRACE(extra);
        std::string text = R"({"a":1,"b":2)";
        for (int i = 0; i < extra; ++i) text += ",\"x" + std::to_string(i) + "\":0";
        text += R"(,"a":3})";
        Record r = std::get<Record>(*SqliteStore::decode(text));
        EXPECT_EQ(r.size(), size_t(2 + extra));
        EXPECT_EQ(show(Record{r[0], r[1]}), "a=3 b=2");

        setField(r, "b", std::string("two"));
        setField(r, "c", 4.0);
        EXPECT_EQ(show(Record{r[1], r[r.size() - 1]}), R"(b="two" c=4)");
        EXPECT_EQ(findField(r, "c"), &r[r.size() - 1]);
        r.push_back({"a", 9.0});  // a second field of a name already there is found second
        EXPECT_TRUE(fieldValue(r, "a").equals(3));
    }
}

}  // namespace
}  // namespace tenring
