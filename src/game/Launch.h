#pragma once

namespace tenring {

class GameRoot;

// The launch screen: its entry action (start-up) and its play button `p1Click`.
void registerLaunch(GameRoot& root);

}  // namespace tenring
