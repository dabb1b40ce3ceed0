/*
 * Translates keys, pad buttons and axes to names and back through three constant tables. One table
 * serves both directions, so a name given out reads back as the same value. The public functions
 * only choose the table; two templates search it from the front.
 */
#include "engine/DeviceInput.h"

#include <array>
#include <utility>

namespace tenring {
namespace {

// The count is part of the type and must match the rows. Too small a count does not compile; too
// large a one leaves rows pairing the first enumerator with an empty name, which a lookup of an
// empty name would then match.
template <class E, size_t N>
using Names = std::array<std::pair<E, std::string_view>, N>;

constexpr Names<Key, 10> kKeys{{{Key::Up, "up"},
                                {Key::Down, "down"},
                                {Key::Left, "left"},
                                {Key::Right, "right"},
                                {Key::Tab, "tab"},
                                {Key::Shift, "shift"},
                                {Key::Enter, "enter"},
                                {Key::Space, "space"},
                                {Key::Escape, "escape"},
                                {Key::Back, "back"}}};
// "back" is also a key's name; the separate tables and enum types keep the two apart.
constexpr Names<PadButton, 12> kButtons{{{PadButton::A, "a"},
                                         {PadButton::B, "b"},
                                         {PadButton::X, "x"},
                                         {PadButton::Y, "y"},
                                         {PadButton::Back, "back"},
                                         {PadButton::Start, "start"},
                                         {PadButton::LeftShoulder, "left-shoulder"},
                                         {PadButton::RightShoulder, "right-shoulder"},
                                         {PadButton::DpadUp, "dpad-up"},
                                         {PadButton::DpadDown, "dpad-down"},
                                         {PadButton::DpadLeft, "dpad-left"},
                                         {PadButton::DpadRight, "dpad-right"}}};
constexpr Names<PadAxis, 3> kAxes{{{PadAxis::LeftX, "left-x"},
                                   {PadAxis::LeftY, "left-y"},
                                   {PadAxis::RightTrigger, "right-trigger"}}};

// The view points at a string literal, so it stays valid for the whole run. A value without a row
// gives an empty view.
template <class E, size_t N>
std::string_view nameOf(const Names<E, N>& names, E e) {
    for (const auto& [v, n] : names)
        if (v == e) return n;
    return {};
}

// The match is exact, case included: "up" is found, "Up" gives nullopt.
template <class E, size_t N>
std::optional<E> fromName(const Names<E, N>& names, std::string_view name) {
    for (const auto& [v, n] : names)
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace

std::string_view keyName(Key k) {
    return nameOf(kKeys, k);
}
std::optional<Key> keyFromName(std::string_view name) {
    return fromName(kKeys, name);
}
std::string_view padButtonName(PadButton b) {
    return nameOf(kButtons, b);
}
std::optional<PadButton> padButtonFromName(std::string_view name) {
    return fromName(kButtons, name);
}
std::string_view padAxisName(PadAxis a) {
    return nameOf(kAxes, a);
}
std::optional<PadAxis> padAxisFromName(std::string_view name) {
    return fromName(kAxes, name);
}

}  // namespace tenring
