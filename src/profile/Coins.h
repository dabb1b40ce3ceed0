#pragma once
#include <string>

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
// The coin record's change that adds an amount to the balance (a negative one spends).
Record added(const SavedRecords& saved, double amount);
// As added, with the price taken away.
inline Record spent(const SavedRecords& saved, double price) {
    return added(saved, -price);
}

}  // namespace coins
}  // namespace tenring
