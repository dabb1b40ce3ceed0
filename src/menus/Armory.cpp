#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "levels/RankTitle.h"
#include "menus/Menus.h"
#include "menus/Panels.h"
#include "platform/Timeline.h"
#include "profile/Coins.h"
#include "profile/SaveRecord.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

constexpr double kLockGone = 2500;
constexpr int kOverlayLeavesAtFrame = 90;

// One weapon of the armory, on its own screen "wN".
struct Weapon {
    int number;               // 1..9, the screen "w<number>"
    int weaponClass;          // 1..3
    int value;                // its place within the class, the stored equip value
    int price;                // 0: free, no lock
    const char* unlockField;  // also the name of its lock overlay
    const char* lockPicture;
};

constexpr std::array<Weapon, 9> kWeapons = {{
    {1, 1, 1, 0, nullptr, nullptr},
    {2, 1, 2, 1200, "unlock2", "locked2"},
    {3, 1, 3, 2500, "unlock3", "locked3"},
    {4, 2, 1, 0, nullptr, nullptr},
    {5, 2, 2, 1400, "unlock5", "locked5"},
    {6, 2, 3, 2000, "unlock6", "locked6"},
    {7, 3, 1, 0, nullptr, nullptr},
    {8, 3, 2, 1600, "unlock8", "locked8"},
    {9, 3, 3, 2800, "unlock9", "locked9"},
}};
static_assert(kWeapons.size() == 9, "three weapons in each of three classes");

// The class tabs on the first screen of each class: previous class, next class.
struct Tab {
    const char* name;
    const char* target;
};
constexpr std::array<std::array<Tab, 2>, 3> kTabs = {{
    {{{"a1kateg1", "w7"}, {"a1kateg1b", "w4"}}},
    {{{"a1kateg2", "w1"}, {"a1kateg2b", "w7"}}},
    {{{"a1kateg3", "w4"}, {"a1kateg3b", "w1"}}},
}};

std::string equipField(int weaponClass) {
    return "equip" + std::to_string(weaponClass);
}

void showEquipped(GameRoot& root, const Value& v) {
    const double frame = v.asNumber();
    DisplayObject& mark = root.obj("equipmark1");
    if (mark.timeline && frame >= 1 && frame <= 3) mark.timeline->gotoAndStop(int(frame));
}

void enterArmory(GameRoot& root, const Weapon& w) {
    root.wire("menu1a", PointerEvent::Click, "menu1aClick");
    const int first = (w.weaponClass - 1) * 3 + 1;
    for (int n = first; n < first + 3; ++n)
        root.wire("wbtn" + std::to_string(n), PointerEvent::Click,
                  "wbtn" + std::to_string(n) + "Click");
    root.wire("equip" + std::to_string(w.number), PointerEvent::Click,
              "equip" + std::to_string(w.number) + "Click");
    if (w.number == first)
        for (const Tab& t : kTabs[size_t(w.weaponClass - 1)])
            root.wire(t.name, PointerEvent::Click, std::string(t.name) + "Click");
    showEquipped(root, root.saved.field("savedSNEquip", equipField(w.weaponClass)));
    if (w.unlockField) {
        const double y = root.saved.field("savedSNUnlock", w.unlockField).asNumber();
        if (std::isfinite(y)) {
            root.obj(w.unlockField).y = y;
            root.obj(w.lockPicture).y = y;
        }
        root.wire(w.unlockField, PointerEvent::Click, "un" + std::to_string(w.number) + "Click");
    }
    if (w.number == 1) refreshRankTitle(root);
}

void equip(GameRoot& root, const Weapon& w) {
    audio::click(root);
    saveRecord(root.openStore(), root.saved, "levelEqu1",
               {{equipField(w.weaponClass), double(w.value)}});
    showEquipped(root, Value(w.value));
}

std::string shortfallText(const GameRoot& root, const Weapon& w) {
    const double have = coins::balance(root.saved).asNumber();
    // Never more than the price, whatever the stored balance holds (below 0, or no number).
    const double missing =
        std::isfinite(have) ? std::clamp(std::ceil(w.price - have), 0.0, double(w.price)) : w.price;
    return "You need " + std::to_string(long(missing)) + " more";
}

void buy(GameRoot& root, const Weapon& w) {
    // A weapon is bought once: a tap while its unlock plays, or after, charges nothing.
    if (root.saved.field("savedSNUnlock", w.unlockField).equals(Value(kLockGone))) return;
    DisplayObject& overlay = root.obj(w.unlockField);
    if (coins::covers(root.saved, w.price)) {
        audio::cue(root, "Unlock1");
        if (overlay.timeline) overlay.timeline->gotoAndPlay("unlock");
        DisplayObject& lock = root.obj(w.lockPicture);
        if (lock.timeline) lock.timeline->play();
        saveRecords(root.openStore(), root.saved,
                    {{coins::kKey, coins::spent(root.saved, w.price, root.engine.log())},
                     {"levelUnl1", {{w.unlockField, kLockGone}}}});
    } else {
        audio::cue(root, "Lock1");
        if (overlay.timeline) overlay.timeline->play();
        // The refusal shows how many coins the weapon still needs.
        root.obj(std::string(w.unlockField) + ".refusal.missing").setText(shortfallText(root, w));
    }
}

void jumpWithClick(GameRoot& root, const std::string& label) {
    audio::click(root);
    root.jump(label);
}

}  // namespace

void registerArmory(GameRoot& root) {
    for (const Weapon& w : kWeapons) {
        const std::string n = std::to_string(w.number);
        root.registerScreen("w" + n, [&root, &w] { enterArmory(root, w); });
        root.defineHandler("wbtn" + n + "Click",
                           [&root, n](const PointerInfo&) { jumpWithClick(root, "w" + n); });
        root.defineHandler("equip" + n + "Click",
                           [&root, &w](const PointerInfo&) { equip(root, w); });
        if (w.unlockField)
            root.defineHandler("un" + n + "Click",
                               [&root, &w](const PointerInfo&) { buy(root, w); });
    }
    for (const auto& tabs : kTabs)
        for (const Tab& t : tabs)
            root.defineHandler(std::string(t.name) + "Click",
                               [&root, &t](const PointerInfo&) { jumpWithClick(root, t.target); });
    // Every weapon's lock overlay (class `Unlock<N>`) takes itself out of view partway through
    // its unlock, not only on the next visit.
    for (const Weapon& w : kWeapons)
        if (w.unlockField)
            root.engine.bindFrameAction("Unlock" + std::to_string(w.number), kOverlayLeavesAtFrame,
                                        "unlockLeaves",
                                        [](DisplayObject& overlay) { overlay.y = kLockGone; });
}

}  // namespace tenring
