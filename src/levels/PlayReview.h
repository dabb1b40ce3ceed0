#pragma once
#include <string>

namespace tenring {

class GameRoot;
struct LevelSpec;

// The review of a play: a button on the finish panel, beside its own controls, opens a page of its
// own over the level with the face drawn large, each shot numbered with its value, and the group's
// figures; its back button takes the page away, leaving the finish panel as it was.

// Names the pieces the automation and the focus reach.
inline constexpr const char* kReviewButton = "finish1.review";
inline constexpr const char* kReviewPage = "playReview";

void definePlayReview(GameRoot& root);
// The level's end: the play is kept in the history and the review button goes on the panel.
void finishPlay(GameRoot& root, int score);
// The level's name as its screen shows it ("PISTOL 1").
std::string levelTitle(const LevelSpec& level);

}  // namespace tenring
