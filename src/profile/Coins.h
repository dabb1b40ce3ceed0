#pragma once
#include <string>

#include "engine/DebugLog.h"
#include "profile/SaveRecord.h"
#include "profile/SavedRecords.h"
#include "profile/Value.h"

namespace tenring {

// The coin balance: the number `coin1` of the coin record. Each function reads the loaded copy
// (throwing Absent before the main menu loads it) and returns values and texts; writing the text
// into a screen stays with the screen.
namespace coins {

inline constexpr const char* kKey = "levelC1";

// The balance as stored.
Value balance(const SavedRecords& saved);
// The balance text as the screens show it: "Coins: " followed by the balance.
std::string text(const SavedRecords& saved);
// Whether the balance covers a price.
bool covers(const SavedRecords& saved, double price);
// The largest balance: every whole number up to it is exact in a double, and one more is not.
inline constexpr double kMaxBalance = 9007199254740991.0;  // 2^53 - 1

// The coin record's change that adds an amount to the balance (a negative one spends). A balance
// stays a whole number within kMaxBalance either way: an add that would leave them (an amount
// too large, not whole or no number, or a balance that is none) is refused with a line in the
// log, and the change keeps the balance as it is.
Record added(const SavedRecords& saved, double amount, DebugLog& log);
// As added, with the price taken away.
inline Record spent(const SavedRecords& saved, double price, DebugLog& log) {
    return added(saved, -price, log);
}

}  // namespace coins
}  // namespace tenring
