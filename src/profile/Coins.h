#pragma once
#include <string>

#include "engine/DebugLog.h"
#include "engine/DisplayObject.h"
#include "engine/KeyValueStore.h"
#include "profile/SaveRecord.h"
#include "profile/SavedRecords.h"
#include "profile/Value.h"

namespace tenring {

// The coin balance: the number `coin1` of the coin record. Each function reads the loaded copy
// (throwing Absent before the main menu loads it); the coin record is written only through here.
namespace coins {

inline constexpr const char* kKey = "levelC1";
// The coin text of the screens that show the balance.
inline constexpr const char* kBalanceText = "money_txt";

// The balance as stored.
Value balance(const SavedRecords& saved);
// The balance text as the screens show it: "Coins: " followed by the balance.
std::string text(const SavedRecords& saved);
// How a screen's coin text reads: "Coins: " and the balance, or the bare balance where the art
// labels it (the bonus range's select screen).
enum class Label { Coins, Bare };
// Writes the balance into a screen's coin text.
void show(DisplayObject& coinText, const SavedRecords& saved, Label label = Label::Coins);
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
// Pays an amount into the wallet: the change of `added`, saved under the coin record's key.
bool pay(KeyValueStore& store, SavedRecords& saved, double amount, DebugLog& log);
// A price's change of the coin record, for a purchase that saves it with other records.
inline RecordChange spending(const SavedRecords& saved, double price, DebugLog& log) {
    return {kKey, spent(saved, price, log)};
}

}  // namespace coins
}  // namespace tenring
