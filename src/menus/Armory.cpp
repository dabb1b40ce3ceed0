#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "catalogue/Content.h"
#include "engine/Timeline.h"
#include "levels/RankTitle.h"
#include "menus/ClickJump.h"
#include "menus/Menus.h"
#include "menus/Panels.h"
#include "profile/Coins.h"
#include "profile/SaveRecord.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

constexpr double kLockGone = 2500;
constexpr int kOverlayLeavesAtFrame = 90;

// The weapons of a class, in the order of their screens.
std::vector<const WeaponDef*> classOf(int weaponClass) {
    std::vector<const WeaponDef*> out;
    for (const WeaponDef& w : gameContent().weapons())
        if (w.weaponClass == weaponClass) out.push_back(&w);
    return out;
}

std::string screenOf(const WeaponDef& w) {
    return "w" + std::to_string(w.number);
}

// The class tabs on the first screen of each class: the first leads to the previous class, the
// second (name ending in b) to the next, in a cycle.
struct Tab {
    std::string name;
    std::string target;
};
std::array<Tab, 2> tabsOf(int weaponClass) {
    const int classes = gameContent().weaponClasses();
    const int previous = (weaponClass + classes - 2) % classes + 1;
    const int next = weaponClass % classes + 1;
    const std::string stem = "a1kateg" + std::to_string(weaponClass);
    return {{{stem, screenOf(*classOf(previous).front())},
             {stem + "b", screenOf(*classOf(next).front())}}};
}

// The mark shows the equipped weapon's picture.
void showEquipped(GameRoot& root, int weaponClass, const Value& v) {
    const double value = v.asNumber();
    DisplayObject& mark = root.obj("equipmark1");
    for (const WeaponDef* w : classOf(weaponClass))
        if (mark.timeline && value == w->value) mark.timeline->gotoAndStop(w->picture);
}

void enterArmory(GameRoot& root, const WeaponDef& w) {
    root.wire("menu1a", PointerEvent::Click, "menu1aClick");
    const std::vector<const WeaponDef*> weapons = classOf(w.weaponClass);
    for (const WeaponDef* other : weapons)
        root.wire("wbtn" + std::to_string(other->number), PointerEvent::Click,
                  "wbtn" + std::to_string(other->number) + "Click");
    root.wire("equip" + std::to_string(w.number), PointerEvent::Click,
              "equip" + std::to_string(w.number) + "Click");
    if (&w == weapons.front())
        for (const Tab& t : tabsOf(w.weaponClass))
            root.wire(t.name, PointerEvent::Click, t.name + "Click");
    showEquipped(root, w.weaponClass, root.saved.field("savedSNEquip", equipField(w.weaponClass)));
    if (w.lockPicture) {
        const double y = root.saved.field("savedSNUnlock", w.unlockField).asNumber();
        if (std::isfinite(y)) {
            root.obj(w.unlockField).y = y;
            root.obj(w.lockPicture).y = y;
        }
        root.wire(w.unlockField, PointerEvent::Click, "un" + std::to_string(w.number) + "Click");
    }
    if (&w == &gameContent().weapons().front()) refreshRankTitle(root);
}

void equip(GameRoot& root, const WeaponDef& w) {
    audio::click(root);
    saveRecord(root.openStore(), root.saved, "levelEqu1",
               {{equipField(w.weaponClass), double(w.value)}});
    showEquipped(root, w.weaponClass, Value(w.value));
}

std::string shortfallText(const GameRoot& root, const WeaponDef& w) {
    const double have = coins::balance(root.saved).asNumber();
    // Never more than the price, whatever the stored balance holds (below 0, or no number).
    const double missing =
        std::isfinite(have) ? std::clamp(std::ceil(w.price - have), 0.0, double(w.price)) : w.price;
    return "You need " + std::to_string(long(missing)) + " more";
}

void buy(GameRoot& root, const WeaponDef& w) {
    // A weapon is bought once: a tap while its unlock plays, or after, charges nothing.
    if (root.saved.field("savedSNUnlock", w.unlockField).equals(Value(kLockGone))) return;
    DisplayObject& overlay = root.obj(w.unlockField);
    if (coins::covers(root.saved, w.price)) {
        audio::cue(root, "Unlock1");
        if (overlay.timeline) overlay.timeline->gotoAndPlay("unlock");
        DisplayObject& lock = root.obj(w.lockPicture);
        if (lock.timeline) lock.timeline->play();
        saveRecords(root.openStore(), root.saved,
                    {coins::spending(root.saved, w.price, root.engine.log()),
                     {"levelUnl1", {{w.unlockField, kLockGone}}}});
    } else {
        audio::cue(root, "Lock1");
        if (overlay.timeline) overlay.timeline->play();
        // The refusal shows how many coins the weapon still needs.
        root.obj(std::string(w.unlockField) + ".refusal.missing").setText(shortfallText(root, w));
    }
}

}  // namespace

void registerArmory(GameRoot& root) {
    for (const WeaponDef& w : gameContent().weapons()) {
        const std::string n = std::to_string(w.number);
        root.registerScreen("w" + n, [&root, &w] { enterArmory(root, w); });
        root.defineHandler("wbtn" + n + "Click",
                           [&root, n](const PointerInfo&) { jumpWithClick(root, "w" + n); });
        root.defineHandler("equip" + n + "Click",
                           [&root, &w](const PointerInfo&) { equip(root, w); });
        if (w.lockPicture)
            root.defineHandler("un" + n + "Click",
                               [&root, &w](const PointerInfo&) { buy(root, w); });
    }
    for (int k = 1; k <= gameContent().weaponClasses(); ++k)
        for (const Tab& t : tabsOf(k))
            root.defineHandler(t.name + "Click", [&root, target = t.target](const PointerInfo&) {
                jumpWithClick(root, target);
            });
    // Every weapon's lock overlay (class `Unlock<N>`) takes itself out of view partway through
    // its unlock, not only on the next visit.
    for (const WeaponDef& w : gameContent().weapons())
        if (w.lockPicture)
            root.engine.bindFrameAction("Unlock" + std::to_string(w.number), kOverlayLeavesAtFrame,
                                        "unlockLeaves",
                                        [](DisplayObject& overlay) { overlay.y = kLockGone; });
}

}  // namespace tenring
