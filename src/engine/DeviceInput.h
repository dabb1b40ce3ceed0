#pragma once
#include <optional>
#include <string_view>

namespace tenring {

// The keys and gamepad parts the game answers, whatever device or backend reports them. A backend
// maps its own codes onto these (WASD onto the arrows, Android's back key onto Back).
enum class Key { Up, Down, Left, Right, Tab, Shift, Enter, Space, Escape, Back };
enum class PadButton {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight
};
// Sticks run from -1 to 1 (right and down positive), the trigger from 0 to 1, as the device reports
// them: no dead zone applied.
enum class PadAxis { LeftX, LeftY, RightTrigger };

// The names scripts and help texts use: "up", "tab", "escape"; "a", "start", "dpad-up"; "left-x".
std::string_view keyName(Key k);
std::optional<Key> keyFromName(std::string_view name);
std::string_view padButtonName(PadButton b);
std::optional<PadButton> padButtonFromName(std::string_view name);
std::string_view padAxisName(PadAxis a);
std::optional<PadAxis> padAxisFromName(std::string_view name);

}  // namespace tenring
