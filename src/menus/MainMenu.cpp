#include "menus/MainMenu.h"

#include <cmath>
#include <string>

#include "ads/GameAds.h"
#include "levels/HistoryPage.h"
#include "levels/LongBestTimes.h"
#include "levels/Medals.h"
#include "levels/RankTitle.h"
#include "menus/Menus.h"
#include "menus/Panels.h"
#include "menus/Sensitivity.h"
#include "profile/Coins.h"
#include "profile/LoadOrCreate.h"
#include "profile/SaveRecord.h"
#include "profile/Value.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"
#include "shell/TaskRules.h"

namespace tenring {
namespace {

void fillProfile(GameRoot& root) {
    root.obj("profile1b.mb1").setText(std::to_string(root.statsB));
    root.obj("profile1b.ms1").setText(std::to_string(root.statsS));
    root.obj("profile1b.mg1").setText(std::to_string(root.statsG));
    // A count the record lacks (or holds no number for) is 0, as the next shot counts it.
    const double hits = root.saved.field("savedSNstats", "SF1").number().value_or(0);
    const double misses = root.saved.field("savedSNstats", "SM1").number().value_or(0);
    root.obj("profile1b.tsf1").setText(Value::formatNumber(hits + misses));
    root.obj("profile1b.sh1").setText(Value::formatNumber(hits));
    root.obj("profile1b.sm1").setText(Value::formatNumber(misses));
    if (hits != 0) root.obj("profile1b.acc1").setText(accuracyText(hits, misses));
}

void enterMainMenu(GameRoot& root) {
    // Hold; the menu's app handlers
    audio::installMenuAppHandlers(root);
    // The menu's buttons
    root.wireClicks({{"stage1", "stage1Click"},
                     {"bonus1", "bonus1Click"},
                     {"opti1", "opti1Click"},
                     {"profile1a", "profile1aClick"},
                     {"profile1b", "profile1bClick"}});
    // Statistics, the options panel's level exits, the range
    removeTasksOf(root, "gmenu");
    unwireLevelExits(root);
    // Sensitivity from the options record; every record is loaded or created in order
    sensitivity::reset(root);
    KeyValueStore& store = root.openStore();
    capWrappedBestTimes(store);
    const auto stored = store.read("levelO1");
    const bool optionsExisted = stored && std::holds_alternative<Record>(*stored);
    const bool coinCreated = loadOrCreate(store, root.saved, root.engine.log());
    root.wireClicks({{"menu99.sensUP", "SensUP1"}, {"menu99.sensDOWN", "sensDOWN1"}});
    if (optionsExisted) sensitivity::showStored(root);
    sensitivity::load(root);
    // The options panel's buttons
    root.unwire("menu99.close1", PointerEvent::Click, "c2Click");
    root.wireClicks({{"menu99.close1", "c1Click"},
                     {"menu99.sndON", "sndONGO"},
                     {"menu99.sndOFF", "sndOFFGO"},
                     {"menu99.vibON", "vibONGO"},
                     {"menu99.vibOFF", "vibOFFGO"}});
    addTasksOf(root, "gmenu");  // `Strelica1`, `moneyRefresh1`
    // Coins: a new wallet welcomes the player
    if (coinCreated) showPanel(root.obj("welcome1"));
    root.wire("welcome1", PointerEvent::Click, "welcome1Click");
    // The profile
    countMedals(root);
    fillProfile(root);
    addProfileHistory(root);
    refreshRankTitle(root);
    // The rewarded video
    ads::setUpRewardedVideo(root);
}

}  // namespace

std::string accuracyText(double hits, double misses) {
    if (!(hits > 0) && !(hits < 0)) return {};
    const double shots = hits + misses;
    if (shots == 0) return {};
    // Counts are whole numbers: round in whole numbers, because a quotient of exactly one half
    // (23 of 40 is 57.5) comes out of floating point just below it.
    constexpr double kLargest = 1e15;
    auto whole = [](double d) { return std::fabs(d) < kLargest && std::trunc(d) == d; };
    if (whole(hits) && whole(misses)) {
        const auto h = int64_t(hits), s = int64_t(hits + misses);
        // round(100 h / s) with halves up = floor((200 h + s) / 2 s)
        int64_t num = 200 * h + s, den = 2 * s;
        if (den < 0) num = -num, den = -den;
        const int64_t q = num / den - ((num % den != 0 && num < 0) ? 1 : 0);
        return std::to_string(q) + "%";
    }
    return Value::formatNumber(std::floor(hits / shots * 100 + 0.5)) + "%";
}

void countMedals(GameRoot& root) {
    root.statsB = root.statsS = root.statsG = 0;
    for (const CategoryRow& c : categories()) {
        for (int level = 1; level <= c.levels; ++level) {
            switch (levelMedal(root, c, level)) {
                case Medal::Bronze:
                    ++root.statsB;
                    break;
                case Medal::Silver:
                    ++root.statsS;
                    break;
                case Medal::Gold:
                    ++root.statsG;
                    break;
                case Medal::None:
                    break;
            }
        }
    }
}

void registerMainMenu(GameRoot& root) {
    root.defineHandler("stage1Click", [&root](const PointerInfo&) {
        audio::click(root);
        root.jump("lmenu");
    });
    root.defineHandler("bonus1Click", [&root](const PointerInfo&) {
        audio::click(root);
        root.jump("w1");
    });
    root.defineHandler("profile1aClick", [&root](const PointerInfo&) {
        audio::click(root);
        showPanel(root.obj("profile1b"));
    });
    root.defineHandler("profile1bClick", [&root](const PointerInfo&) {
        audio::click(root);
        hidePanel(root.obj("profile1b"));
    });
    root.defineHandler("welcome1Click", [&root](const PointerInfo&) {
        audio::click(root);
        hidePanel(root.obj("welcome1"));
    });
    root.defineTask(moneyRefresh1,
                    [&root] { coins::show(root.obj(coins::kBalanceText), root.saved); });
    root.registerScreen("gmenu", [&root] { enterMainMenu(root); });
}

}  // namespace tenring
