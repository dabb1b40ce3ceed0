#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tenring::ads {

// Interstitial slots: slot k serves level k of every category.
constexpr int kSlotCount = 10;

// The ad unit of slot k, 1 to 10 (throws std::out_of_range otherwise). Slot 1 also initialises the
// SDK.
const std::string& slotUnit(int slot);
// The ad unit of the rewarded video.
const std::string& rewardedUnit();
// The short name of a unit in logs and scripts: "slot3", "rewarded"; any other text as it is.
std::string unitName(const std::string& unit);
// The slot of a level screen ("lev3", "lev3b", "lev3d" -> 3); none for the bonus range and the
// rest.
std::optional<int> slotOfLevel(std::string_view label);
// Coins that our simulated network grants for a rewarded video watched to its end.
int simulatedRewardAmount();

}  // namespace tenring::ads
