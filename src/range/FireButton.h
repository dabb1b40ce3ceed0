#pragma once
#include <string_view>

namespace tenring {

class GameRoot;

namespace range {

// The fire button's animation: frame 1 ready, frame 2 spent, the frames after it a press that
// returns to frame 1.
inline constexpr std::string_view kFireButton = "Fbtn_mc";
inline constexpr int kSpentFireButtonFrame = 2;
// Its class, to which the press's pass over the spent frame is bound.
inline constexpr const char* kFireButtonClass = "FireButtonShot";
// The rounds of a paper-target level: the counter stands on frame k after k - 1 shots.
inline constexpr int kRounds = 10;

// Whether the fire button stands spent: it takes no shot then.
bool fireButtonSpent(GameRoot& root);
// Binds the press's pass over the spent frame while ammunition remains.
void defineFireButton(GameRoot& root);

}  // namespace range
}  // namespace tenring
