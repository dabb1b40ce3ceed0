/*
 * Maps ad slots, counted from 1, to the unit identifiers set at build time, and back to short
 * names. A level's label leads to its slot number, and that number to the unit.
 */
#include "ads/AdUnits.h"

#include <array>
#include <stdexcept>

namespace tenring::ads {
namespace {

// Build settings: each is a unit identifier from the advertising network's account.
const std::array<std::string, kSlotCount> kSlotUnits = {
    TENRING_AD_SLOT1, TENRING_AD_SLOT2, TENRING_AD_SLOT3, TENRING_AD_SLOT4, TENRING_AD_SLOT5,
    TENRING_AD_SLOT6, TENRING_AD_SLOT7, TENRING_AD_SLOT8, TENRING_AD_SLOT9, TENRING_AD_SLOT10,
};
const std::string kRewardedUnit = TENRING_AD_REWARDED;

}  // namespace

// The reference stays valid for the whole run, as the table is a constant.
const std::string& slotUnit(int slot) {
    if (slot < 1 || slot > kSlotCount)
        throw std::out_of_range("no ad slot " + std::to_string(slot) + " (slots are 1 to 10)");
    return kSlotUnits[size_t(slot - 1)];
}

const std::string& rewardedUnit() {
    return kRewardedUnit;
}

// Slots are searched in order, so a unit shared by two slots gets the lower one's name.
std::string unitName(const std::string& unit) {
    for (int k = 1; k <= kSlotCount; ++k)
        if (unit == slotUnit(k)) return "slot" + std::to_string(k);
    if (unit == kRewardedUnit) return "rewarded";
    return unit;
}

// Categories share slots: "lev3", "lev3b" and "lev3d" all give 3.
std::optional<int> slotOfLevel(std::string_view label) {
    if (!label.starts_with("lev")) return std::nullopt;
    std::string_view rest = label.substr(3);
    int level = 0;
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        level = level * 10 + (rest[digits++] - '0');
    if (digits == 0 || digits > 2 || level < 1 || level > kSlotCount) return std::nullopt;
    // Categories 1 to 3 carry no suffix, "b" or "d"; the bonus range ("e") has no slot.
    const std::string_view suffix = rest.substr(digits);
    if (suffix != "" && suffix != "b" && suffix != "d") return std::nullopt;
    // Refuses a leading zero, so "lev07" does not pass for level 7.
    if (rest[0] == '0') return std::nullopt;
    return level;
}

int simulatedRewardAmount() {
    return TENRING_AD_REWARD_AMOUNT;
}

}  // namespace tenring::ads
