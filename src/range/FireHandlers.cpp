#include "range/FireHandlers.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Sound.h"
#include "range/DrillClock.h"
#include "range/FireButton.h"
#include "range/Shot.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"

namespace tenring::range {
namespace {

// The weapon sound of the equipped weapon: a weapon of the class picks its sound, any other value
// none. A handler without a weapon class always plays its own sound.
const char* weaponSound(GameRoot& root, const FireHandlerRow& row, const WeaponSounds& weapons) {
    if (!isCategoryFireHandler(row)) return row.ownSound;
    if (size_t(row.weaponClass) > weapons.size()) return nullptr;
    const WeaponClassSounds& cls = weapons[size_t(row.weaponClass - 1)];
    const Value equipped = root.saved.field("savedSNEquip", cls.equipField);
    for (size_t k = 1; k <= cls.sounds.size(); ++k)
        if (equipped.equals(Value(double(k)))) return cls.sounds[k - 1].c_str();
    return nullptr;
}

}  // namespace

void fire(GameRoot& root, const FireHandlerRow& row, const WeaponSounds& weapons) {
    // The spent button takes no shot, however it is tapped (finger, key or gamepad).
    if (fireButtonSpent(root)) return;
    // A drill takes no shot before its clock starts: no plate falls on a time of 0.
    if (drillAwaitsStart(root)) return;
    DisplayObject& bullet = root.obj(kShotPoint);
    const DisplayObject& crosshair = root.obj(kCrosshair);
    bullet.x = crosshair.x + row.dx;
    bullet.y = crosshair.y;
    if (const char* sound = weaponSound(root, row, weapons)) audio::cue(root, sound);
    playOn(root, "gun1");
    if (row.advancesCounter) playOn(root, "brojac1");
    playOn(root, kFireButton);
    audio::cue(root, row.firingSound);
    if (row.vibrates && root.vibe) {
        // Off is a length of 0, asked for all the same. A stored length that is no number, below
        // 0 or longer than any shot's vibration asks for one within 0 to 5 s.
        constexpr double kLongestVibrationMs = 5000;
        const double stored = root.saved.field("savedSNoption", "vibra1").number().value_or(0);
        const double ms = std::isnan(stored) ? 0 : std::clamp(stored, 0.0, kLongestVibrationMs);
        if (Vibration* v = root.engine.services().vibration) v->vibrate(int(ms));
    }
}

void defineFireHandlers(GameRoot& root, WeaponSounds weapons) {
    auto shared = std::make_shared<const WeaponSounds>(std::move(weapons));
    for (const FireHandlerRow& row : kFireHandlers)
        root.defineHandler(row.name,
                           [&root, &row, shared](const PointerInfo&) { fire(root, row, *shared); });
}

}  // namespace tenring::range
