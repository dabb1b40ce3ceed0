#pragma once

namespace tenring {

class GameRoot;

// The game's use of the advertising SDK. Every call stands last in its entry action or handler.
namespace ads {

// Start-up: initialise the SDK with slot 1's unit, or log that ads do not work here.
void startUp(GameRoot& root);
// Main-menu entry: request a rewarded video, make `rew1` transparent, subscribe the rewarded-video
// handlers and wire `rew1` to `rew1go`.
void setUpRewardedVideo(GameRoot& root);
// Entry of a paper-target or drill level with slot k: banner unit, interstitial load,
// `onReceiveAd1`.
void levelEntry(GameRoot& root, int slot);
// Level-select entry: the interstitial listener goes.
void unsubscribeInterstitial(GameRoot& root);
// A level left to its select screen: the pending interstitial shows.
void showInterstitial(GameRoot& root);
// The rewarded-video handlers (`rew1go`, `onReceiveAd`, `onRewardReceived`, ...).
void defineAdHandlers(GameRoot& root);

}  // namespace ads
}  // namespace tenring
