/*
 * Reads the coin balance from the loaded copy, shows it, and turns payments into record changes,
 * which saveRecord then puts into copy and store.
 */
#include "profile/Coins.h"

#include <cmath>

namespace tenring::coins {

Value balance(const SavedRecords& saved) {
    return saved.field("savedSNCoin", "coin1");
}

std::string text(const SavedRecords& saved) {
    return "Coins: " + balance(saved).asText();
}

void show(DisplayObject& coinText, const SavedRecords& saved, Label label) {
    coinText.setText(label == Label::Coins ? text(saved) : balance(saved).asText());
}

bool pay(KeyValueStore& store, SavedRecords& saved, double amount, DebugLog& log) {
    return saveRecord(store, saved, kKey, added(saved, amount, log));
}

bool covers(const SavedRecords& saved, double price) {
    // For whole numbers, more than price - 1 means at least the price: 50 covers 50 because 50 >
    // 49. An absent balance covers nothing.
    return balance(saved).greater(Value(price - 1));
}

Record added(const SavedRecords& saved, double amount, DebugLog& log) {
    const Value now = balance(saved);
    const double before = now.asNumber();
    // Both whole and within the bound, the sum is exact, so the test on it is too.
    auto whole = [](double v) { return std::trunc(v) == v && std::fabs(v) <= kMaxBalance; };
    const double after = before + amount;
    // NaN equals nothing, itself included, so an absent balance is refused here too. A stored text
    // "50" plus 10 becomes the number 60.
    if (whole(before) && whole(amount) && whole(after)) return {{"coin1", after}};
    log.write("Coins: " + Value::formatNumber(amount) + " not added to a balance of " +
              (now.isAbsent() ? std::string("nothing") : now.asText()) +
              ", which stays a whole number up to " + Value::formatNumber(kMaxBalance));
    return {{"coin1", now.raw()}};
}

}  // namespace tenring::coins
