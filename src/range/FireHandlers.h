#pragma once
#include <array>
#include <span>
#include <string>
#include <vector>

namespace tenring {

class GameRoot;

namespace range {

// One fire handler: where the shot point goes and what the shot plays.
struct FireHandlerRow {
    const char* name;
    double dx;        // shot offset from the crosshair
    int weaponClass;  // the class whose equipped weapon sounds; 0: `ownSound` always plays
    const char* ownSound;
    const char* firingSound;
    bool advancesCounter;  // plays `brojac1`
    bool vibrates;
};

// name, dx, weapon class, own sound, firing sound, advances `brojac1`, vibrates
// clang-format off
inline constexpr FireHandlerRow rpClick{"rpClick", 0, 1, nullptr, "C2fire", true, true};
inline constexpr FireHandlerRow rClick{"rClick", 0, 2, nullptr, "Cfire", true, true};
inline constexpr FireHandlerRow r2Click{"r2Click", 0, 3, nullptr, "Cfire", true, true};
inline constexpr FireHandlerRow rpBClick{"rpBClick", -4, 1, nullptr, "C2fire", true, true};
inline constexpr FireHandlerRow rBClick{"rBClick", +8, 2, nullptr, "Cfire", true, true};
inline constexpr FireHandlerRow r2BClick{"r2BClick", +8, 3, nullptr, "Cfire", true, true};
inline constexpr FireHandlerRow r2CClick{"r2CClick", -12, 3, nullptr, "Cfire", true, true};
inline constexpr FireHandlerRow rB2Click{"rB2Click", 0, 0, "Gfire", "Cfire", false, false};
inline constexpr FireHandlerRow rB4Click{"rB4Click", 0, 0, "Gfire", "Cfire", false, false};
// clang-format on

// In the order the launch screen wires them; the two bonus handlers last.
inline constexpr std::array<FireHandlerRow, 9> kFireHandlers = {
    rpClick, rClick, r2Click, rpBClick, rBClick, r2BClick, r2CClick, rB2Click, rB4Click};
static_assert(kFireHandlers.size() == 9, "seven category fire handlers and two bonus ones");

// The handlers of the categories: those whose weapon class sounds.
constexpr bool isCategoryFireHandler(const FireHandlerRow& row) {
    return row.weaponClass != 0;
}

// The weapons of one class as a shot hears them: the field of `levelEqu1` holding the equipped
// one, and each weapon's sound by its stored value (the first sound for 1).
struct WeaponClassSounds {
    std::string equipField;
    std::vector<std::string> sounds;
};
// Class k at index k - 1; handed down by the game's content.
using WeaponSounds = std::vector<WeaponClassSounds>;

// One shot from the fire button: the one behaviour of every fire handler.
void fire(GameRoot& root, const FireHandlerRow& row, const WeaponSounds& weapons);
// Defines every fire handler in the root by its row's name.
void defineFireHandlers(GameRoot& root, WeaponSounds weapons);

}  // namespace range
}  // namespace tenring
