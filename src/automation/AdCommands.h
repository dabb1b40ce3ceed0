#pragma once

namespace tenring {

class Runner;
class HeadlessAds;

// The runner's advertising commands, which stand in for the network:
//   ad received rewarded|interstitial   an ad arrived
//   ad reward TYPE AMOUNT               a reward was granted
//   ad started | ad closed              the rewarded video started or was closed
//   ad ready yes|no                     what the ready query answers from now on
// Events are delivered on the next frame, as the network's would be. Expressions: `ads` (the calls
// since the last read, "loadInterstitial slot3") and `ad-handlers received|reward|started|closed`.
void addAdCommands(Runner& runner, HeadlessAds* ads);

}  // namespace tenring
