#pragma once
#include <array>
#include <span>

namespace tenring {

class GameRoot;

namespace range {

// One fire handler: where the shot point goes and what the shot plays.
struct FireHandlerRow {
    const char* name;
    double dx;                    // shot offset from the crosshair
    const char* weaponField;      // field of `levelEqu1`; null: the first sound always plays
    const char* weaponSounds[3];  // for the weapon field's values 1, 2, 3
    const char* firingSound;
    bool advancesCounter;  // plays `brojac1`
    bool vibrates;
};

// name, dx, weapon field, weapon sounds, firing sound, advances `brojac1`, vibrates
// clang-format off
inline constexpr FireHandlerRow rpClick{"rpClick", 0, "equip1", {"ass1", "ass2", "ass3"}, "C2fire", true, true};
inline constexpr FireHandlerRow rClick{"rClick", 0, "equip2", {"ap1", "ap2", "ap3"}, "Cfire", true, true};
inline constexpr FireHandlerRow r2Click{"r2Click", 0, "equip3", {"am1", "am2", "am3"}, "Cfire", true, true};
inline constexpr FireHandlerRow rpBClick{"rpBClick", -4, "equip1", {"ass1", "ass2", "ass3"}, "C2fire", true, true};
inline constexpr FireHandlerRow rBClick{"rBClick", +8, "equip2", {"ap1", "ap2", "ap3"}, "Cfire", true, true};
inline constexpr FireHandlerRow r2BClick{"r2BClick", +8, "equip3", {"am1", "am2", "am3"}, "Cfire", true, true};
inline constexpr FireHandlerRow r2CClick{"r2CClick", -12, "equip3", {"am1", "am2", "am3"}, "Cfire", true, true};
inline constexpr FireHandlerRow rB2Click{"rB2Click", 0, nullptr, {"Gfire", nullptr, nullptr}, "Cfire", false, false};
inline constexpr FireHandlerRow rB4Click{"rB4Click", 0, nullptr, {"Gfire", nullptr, nullptr}, "Cfire", false, false};
// clang-format on

// In the order the launch screen wires them; the two bonus handlers last.
inline constexpr std::array<FireHandlerRow, 9> kFireHandlers = {
    rpClick, rClick, r2Click, rpBClick, rBClick, r2BClick, r2CClick, rB2Click, rB4Click};
static_assert(kFireHandlers.size() == 9, "seven category fire handlers and two bonus ones");

// The handlers of the three categories: those that take a weapon field.
constexpr bool isCategoryFireHandler(const FireHandlerRow& row) {
    return row.weaponField != nullptr;
}

// One shot from the fire button: the one behaviour of every fire handler.
void fire(GameRoot& root, const FireHandlerRow& row);
// Defines every fire handler in the root by its row's name.
void defineFireHandlers(GameRoot& root);

}  // namespace range
}  // namespace tenring
