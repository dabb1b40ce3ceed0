#include "profile/Coins.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "catalogue/Content.h"

namespace tenring {
namespace {

// A balance stays a whole number up to 2^53 - 1: an add that would leave them is refused, logged,
// and keeps the balance as stored.
TEST(Coins, AnAddThatWouldLeaveTheExactWholeNumbersIsRefusedAndTheBalanceKept) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double top = coins::kMaxBalance;
    struct Case {
        FieldValue balance;
        double amount;
        FieldValue after;
        bool refused;
    } cases[] = {
        {100.0, 50, 150.0, false},
        {100.0, -100, 0.0, false},
        {std::string("40"), 10, 50.0, false},  // a text that reads as a number
        {top - 100, 100, top, false},
        {-top + 1, -1, -top, false},
        {top, 1, top, true},
        {top - 1, 2, top - 1, true},
        {100.0, 1e308, 100.0, true},
        {100.0, -1e308, 100.0, true},
        {1e300, 1, 1e300, true},  // a balance beyond the bound gains nothing more
        {100.0, 2.5, 100.0, true},
        {100.0, inf, 100.0, true},
        {100.0, nan, 100.0, true},
        {Absentee{}, 50, Absentee{}, true},
        {std::string("lots"), 50, std::string("lots"), true},
    };
    for (const auto& c : cases) {
        SavedRecords saved{gameContent().records()};
        saved.copy("savedSNCoin") = Record{{"coin1", c.balance}};
        DebugLog log;
        const Record change = coins::added(saved, c.amount, log);
        const std::string what = Value(c.balance).asText() + " + " + Value::formatNumber(c.amount);
        ASSERT_EQ(change.size(), 1u) << what;
        EXPECT_EQ(change[0].name, "coin1") << what;
        EXPECT_EQ(change[0].value, c.after) << what;
        const auto lines = log.drain();
        EXPECT_EQ(lines.size(), c.refused ? 1u : 0u) << what;
        if (c.refused && !lines.empty()) {
            EXPECT_EQ(lines[0].rfind("Coins: " + Value::formatNumber(c.amount) + " not added", 0),
                      0u)
                << lines[0];
        }
    }
}

}  // namespace
}  // namespace tenring
