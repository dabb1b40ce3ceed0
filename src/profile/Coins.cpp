#include "profile/Coins.h"

namespace tenring::coins {

Value balance(const SavedRecords& saved) {
    return saved.field("savedSNCoin", "coin1");
}

std::string text(const SavedRecords& saved) {
    return "Coins: " + balance(saved).asText();
}

bool covers(const SavedRecords& saved, double price) {
    return balance(saved).greater(Value(price - 1));
}

Record added(const SavedRecords& saved, double amount) {
    return {{"coin1", balance(saved).asNumber() + amount}};
}

}  // namespace tenring::coins
