#pragma once

namespace tenring {

class GameRoot;

// Sets the rank title `rank1a` and the profile panel's `rankIN1` wherever the screen shows them:
// by the medals of each category's sixth level and the time of the last drill.
void refreshRankTitle(GameRoot& root);

}  // namespace tenring
