#pragma once
#include <array>

namespace tenring {

class GameRoot;

namespace range {

// The bottles thrown in "lev2e". The cycle `in1` plays on from the screen's start and never passes
// its first frame again: its last frame jumps back to frame 2. It throws each bottle twice a round
// and, when a throw comes down, plays the bottle:
//
//   bottle on frame 1 (nobody hit it)  -> frame 2 counts it lost (the bottle counter `brojac1`
//                                         advances, `Bott1`), it breaks on the ground, holds on 19
//   bottle on frame 19 (shot in flight) -> frame 20, held: nothing counted
//
// Every throw is a fresh flight: at its start the bottle is put back on frame 1, whole, so a bottle
// shot in one flight is lost in the next one if nobody hits it then.
inline constexpr const char* kBottleCycleClass = "Symbol1copy2_311";
inline constexpr const char* kThrownBottleClass = "bottcopy3_329";
inline constexpr int kBottleCycleFrames = 860;
inline constexpr int kThrownBottleFrames = 20;
inline constexpr int kLostBottleFrame = 2;

// One throw of the cycle: the bottle, the frame it leaves the thrower's hand and the frame it
// comes down.
struct Throw {
    const char* bottle;
    int thrown, landed;
};
// clang-format off
inline constexpr std::array<Throw, 4> kThrows = {{
    {"b1", 2, 176}, {"b2", 200, 380}, {"b1", 400, 576}, {"b2", 600, 771},
}};
// clang-format on
static_assert(kThrows.size() == 4, "each bottle thrown twice a round");

// Binds the throws, the landings and the lost-bottle frame to their animation classes.
void defineBottleCycle(GameRoot& root);

}  // namespace range
}  // namespace tenring
