// The menus' texts stay on the plates drawn for them at the longest values the game writes there
// (a best time of 59:59.9, a score of 100, a drill count of 3599900 ms, a seven-digit coin balance clear of its coin,
// the longest rank title), measured as the window renderer draws them, and the level tiles keep
// their medals inside. The game runs headless through a script that stores those values and
// shows each screen; the script's screenshots hand the stage to the checks instead of a PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "../support/ScratchFolder.h"
#include "TextInk.h"
#include "automation/HeadlessRun.h"
#include "engine/DisplayObject.h"

namespace tenring {
namespace {

std::string n(const std::string& stem, int k, const std::string& suffix = "") {
    return stem + std::to_string(k) + suffix;
}

// A text and the plate it is written on, with the text the screen is expected to show (empty:
// whatever the art holds) and the pictures on the plate it must keep clear of.
struct Fit {
    std::string text, plate, expect;
    std::vector<std::string> clearOf = {};
};

struct Category {
    const char* screen;
    const char* scoreSuffix;  // score texts and records
    const char* timeSuffix;   // time texts
    const char* keySuffix;    // time keys
    int done;                 // Completed<done>
    const char* scores;       // score record
    const char* medalStem;    // medal records
};
constexpr Category kCategories[] = {
    {"kateg1", "", "", "a", 1, "levelU1", "levelM"},
    {"kateg2", "b", "b", "b", 2, "levelU2", "levelMb"},
    {"kateg4", "d", "c", "c", 3, "levelU4", "levelMd"},
};

constexpr const char* kLongTime = "59:59.9";
constexpr const char* kLongCount = "3599900";
constexpr int kLongCoins = 9999999;
const std::string kLongWallet = "Coins: " + std::to_string(kLongCoins);
// The wallet's text keeps clear of the coin drawn on its plaque.
const std::vector<std::string> kWalletClearOf = {"coinPlaque.coin"};

// The stored values of a profile that shows the longest texts: best scores of 100 and gold on the
// paper levels, drill times of almost an hour (or gold times when drillsGold), and the given
// categories only.
std::string storeProfile(const std::vector<const Category*>& cats, bool drillsGold, int coins) {
    std::ostringstream s;
    s << "store levelC1 {\"coin1\": " << coins << "}\n";
    for (const Category* c : cats) {
        s << "store " << c->scores << " {";
        for (int k = 1; k <= 10; ++k)
            s << (k > 1 ? ", " : "") << "\"score" << k << c->scoreSuffix << "\": 100";
        s << "}\n";
        for (int k : {1, 2, 3, 4, 6, 7, 8, 9})
            s << "store " << c->medalStem << k << " {\"medal1\": \"gold\", \"money1\": 100}\n";
        for (const char* level : {"", "2"}) {
            s << "store levelT1" << c->keySuffix << level << " \""
              << (drillsGold ? "00:07.9" : kLongTime) << "\"\n";
            s << "store levelT2" << c->keySuffix << level << " \""
              << (drillsGold ? "7900" : kLongCount) << "\"\n";
        }
    }
    return s.str();
}

std::vector<Fit> levelSelectFits(const Category& c, bool longTimes) {
    std::vector<Fit> out;
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9})
        out.push_back({n("score_txt", k, c.scoreSuffix), n("plate", k), "100 pts"});
    struct Drill {
        int texts;
        const char *plate, *unit;
    };
    for (auto [drill, plate, unit] : {Drill{4, "plate5", "ms5"}, Drill{3, "plate10", "ms10"}}) {
        out.push_back({n("timer_txt", drill, c.timeSuffix), plate, longTimes ? kLongTime : ""});
        out.push_back({n("timer_numb", drill, c.timeSuffix), plate, longTimes ? kLongCount : ""});
        out.push_back({unit, plate, "ms"});
    }
    out.push_back({"money_txt", "coinPlaque", kLongWallet, kWalletClearOf});
    out.push_back({"rank1a", "rankPlate", ""});
    out.push_back({"rankCaption", "rankPlate", ""});
    out.push_back({n("Completed", c.done), "tallyPlate", ""});
    return out;
}

// One look at a screen: the script lines that bring it up and what must fit there.
struct Look {
    std::string tag;
    std::string setUp;
    std::vector<Fit> fits;
    int tiles = 0;  // the level tiles start1.. whose shown medals must stay inside them
};

// The armory's prices by weapon (0: free).
constexpr int kPrices[10] = {0, 0, 1200, 2500, 0, 1400, 2000, 0, 1600, 2800};

std::vector<Look> looks() {
    std::vector<Look> out;
    std::vector<const Category*> all;
    for (const Category& c : kCategories) all.push_back(&c);
    // Longest times and counts; gold on every paper level.
    std::string setUp = storeProfile(all, false, kLongCoins) + "jump gmenu\n";
    for (const Category& c : kCategories) {
        out.push_back({std::string(c.screen) + "-long", setUp + "jump " + c.screen + "\n",
                       levelSelectFits(c, true), 10});
        setUp.clear();
    }
    // Gold everywhere: the full completion and the rank of a finished game.
    setUp = storeProfile(all, true, kLongCoins) + "jump gmenu\n";
    for (const Category& c : kCategories) {
        auto fits = levelSelectFits(c, false);
        fits.push_back({n("Completed", c.done), "tallyPlate", "Completed: 100%"});
        fits.push_back({"rank1a", "rankPlate", "Elite"});
        out.push_back(
            {std::string(c.screen) + "-gold", setUp + "jump " + c.screen + "\n", fits, true});
        setUp.clear();
    }
    // The longest rank title: a medal in the first category only.
    out.push_back({"kateg1-advanced",
                   "store levelM6 null\nstore levelMb6 null\nstore levelMd6 null\n"
                   "store levelT2c2 null\nstore levelM6 {\"medal1\": \"bronze\", \"money1\": 25}\n"
                   "jump gmenu\njump kateg1\n",
                   {{"rank1a", "rankPlate", " Advanced"}}});
    // The main menu's wallet at its longest.
    out.push_back({"gmenu",
                   "store levelC1 {\"coin1\": " + std::to_string(kLongCoins) + "}\njump gmenu\n",
                   {{"money_txt", "coinPlaque", kLongWallet, kWalletClearOf}}});
    // The category locks say which drill opens them.
    Look lmenu{"lmenu", "jump lmenu\n", {{"money_txt", "coinPlaque", "", kWalletClearOf}}};
    for (const char* lock : {"unlockS2", "unlockS3"})
        for (const char* line : {".hint", ".hint2", ".hint3"})
            lmenu.fits.push_back({lock + std::string(line), lock + std::string(".hintPlate"), ""});
    // A locked card's name and line stay readable beside its lock's padlock and hint.
    for (auto [card, lock, line] :
         {std::tuple{"kateg2", "unlockS2", "Scope  \u00b7  10 levels"},
          std::tuple{"kateg3", "unlockS3", "Heavy recoil  \u00b7  10 levels"}}) {
        const std::vector<std::string> lockArt = {lock + std::string(".padlock"),
                                                  lock + std::string(".hintPlate")};
        lmenu.fits.push_back({card + std::string(".name"), card, "", lockArt});
        lmenu.fits.push_back({card + std::string(".sub"), card, line, lockArt});
    }
    lmenu.fits.push_back({"unlockS2.hint2", "unlockS2.hintPlate", "PISTOL LEVEL 10"});
    lmenu.fits.push_back({"unlockS3.hint2", "unlockS3.hintPlate", "RIFLE LEVEL 10"});
    out.push_back(lmenu);
    out.push_back({"kateg5",
                   "store levelT2 \"11000\"\n"
                   "store levelMe2 {\"medal1\": \"silver\", \"money1\": 50}\njump kateg5\n",
                   {{"money_txt", "coinPlaque", std::to_string(kLongCoins), kWalletClearOf},
                    {"start1", "start1", ""},
                    {"start2", "start2", ""},
                    {"start3", "start3", ""},
                    {"start4", "start4", ""}},
                   4});
    // The armory with a seven-digit balance, then with none: every weapon's price, and the refusal
    // of each locked weapon at its largest shortfall.
    for (int coins : {kLongCoins, 0}) {
        std::string setUp =
            "store levelC1 {\"coin1\": " + std::to_string(coins) + "}\njump gmenu\n";
        for (int w = 1; w <= 9; ++w) {
            const bool lockable = w % 3 != 1;
            const std::string screen = n("w", w);
            Look look{screen + "-" + std::to_string(coins), setUp + "jump " + screen + "\n", {}};
            setUp.clear();
            const int first = (w - 1) / 3 * 3 + 1;
            look.fits = {{"priceText", "pricePlate", "OWNED"},
                         {"equipmark1.equipped.label", "equipmark1.equipped", "EQUIPPED"},
                         {"weaponName", "board", ""},
                         {"classBar", "classBar", ""}};
            for (int k = first; k < first + 3; ++k)
                look.fits.push_back({n("wbtn", k, ".name"), n("wbtn", k), ""});
            if (coins)
                look.fits.push_back({"money_txt", "coinPlaque", kLongWallet, kWalletClearOf});
            if (lockable) {
                const std::string lock = n("unlock", w);
                look.fits.push_back({lock + ".plate.price",
                                     lock + ".plate",
                                     "",
                                     {lock + ".padlock", lock + ".plate.coin"}});
                look.fits.push_back(
                    {n("locked", w, ".tag.label"), n("locked", w, ".tag"), "LOCKED"});
                if (!coins) {
                    look.setUp += "tap " + lock + "\nframes 10\n";
                    look.fits.push_back({lock + ".refusal.title", lock + ".refusal", ""});
                    look.fits.push_back({lock + ".refusal.missing", lock + ".refusal",
                                         "You need " + std::to_string(kPrices[w]) + " more"});
                }
            }
            out.push_back(look);
        }
    }
    return out;
}

// The ink rectangle lies on the plate's own shapes with a margin all round.
bool onPlate(const DisplayObject& plate, const Rect& ink, double margin) {
    const Matrix toPlate = plate.stageMatrix().inverse();
    const double xs[] = {ink.x - margin, ink.x + ink.w / 2, ink.right() + margin};
    const double ys[] = {ink.y - margin, ink.y + ink.h / 2, ink.bottom() + margin};
    for (double x : xs)
        for (double y : ys) {
            const Point local = toPlate.apply(Point{x, y});
            bool inside = false;
            for (const Shape& s : plate.shapes) inside = inside || s.contains(local);
            if (!inside) return false;
        }
    return true;
}

std::string describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.1f, %.1f, %.1f x %.1f]", r.x, r.y, r.w, r.h);
    return buf;
}

// The object at a path of the current screen or of a shared layer.
DisplayObject* lookUp(DisplayObject& stage, const std::string& path) {
    for (const auto& layer : stage.children())
        if (DisplayObject* o = layer->find(path)) return o;
    return nullptr;
}

constexpr double kMargin = 3;  // stage units of plate kept clear round every text

void checkFits(DisplayObject& stage, const Look& look, const test::TextInk& ink) {
    for (const Fit& f : look.fits) {
        SCOPED_TRACE(look.tag + ": " + f.text + " on " + f.plate);
        DisplayObject* text = lookUp(stage, f.text);
        DisplayObject* plate = lookUp(stage, f.plate);
        ASSERT_TRUE(text && text->text) << "no text";
        ASSERT_TRUE(plate && !plate->shapes.empty()) << "no plate";
        if (!f.expect.empty()) {
            EXPECT_EQ(text->text->text, f.expect);
        }
        for (double density : {1.0, 2.0, 3.0}) {
            const auto r = ink.onStage(*text, density);
            ASSERT_TRUE(r) << "the text \"" << text->text->text << "\" draws nothing";
            EXPECT_TRUE(onPlate(*plate, *r, kMargin))
                << "\"" << text->text->text << "\" at " << density << " px per unit inks "
                << describe(*r) << ", the plate is " << describe(plate->stageBounds());
            for (const std::string& path : f.clearOf) {
                const DisplayObject* picture = lookUp(stage, path);
                ASSERT_NE(picture, nullptr) << path;
                EXPECT_FALSE(picture->stageBounds().overlaps(*r))
                    << "\"" << text->text->text << "\" inks " << describe(*r) << " under " << path
                    << " at " << describe(picture->stageBounds());
            }
        }
    }
    int medals = 0;
    for (int k = 1; k <= look.tiles; ++k) {
        DisplayObject* tile = lookUp(stage, n("start", k));
        ASSERT_TRUE(tile && !tile->shapes.empty());
        const Rect body = tile->stageMatrix().apply(tile->shapes.front().bounds());
        for (int m = 1; m <= 3; ++m) {
            const DisplayObject* medal = tile->child(n("med", m));
            ASSERT_NE(medal, nullptr);
            if (!medal->visible) continue;
            ++medals;
            const Rect r = medal->stageBounds();
            EXPECT_TRUE(r.x >= body.x && r.y >= body.y && r.right() <= body.right() &&
                        r.bottom() <= body.bottom())
                << look.tag << ": medal " << m << " of start" << k << " spans " << describe(r)
                << ", its tile " << describe(body);
        }
    }
    EXPECT_TRUE(!look.tiles || medals > 0) << look.tag << ": no medal to check";
}

class TextFit : public ::testing::Test {
  protected:
    // Runs the script of the looks; each look ends with a screenshot that checks it.
    void run(const std::vector<Look>& all) {
        test::ScratchFolder dir;
        std::ostringstream script;
        script << "tap play1\ntap welcome1\n";
        std::map<std::string, const Look*> byTag;
        for (const Look& l : all) {
            script << l.setUp << "frames 12\nscreenshot " << l.tag << "\n";
            byTag[l.tag] = &l;
        }
        const std::string file = (dir / "fit.txt").string();
        std::ofstream(file) << script.str();
        HeadlessOptions o;
        o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
        o.soundFolder = TENRING_SOUND_DIR;
        o.script = file;
        int seen = 0;
        test::TextInk ink;
        o.screenshot = [&](DisplayObject& stage, const std::string& tag, std::string&) {
            checkFits(stage, *byTag.at(tag), ink);
            ++seen;
            return true;
        };
        std::ostringstream out, err;
        ASSERT_EQ(runHeadless(o, out, err), 0) << err.str();
        EXPECT_EQ(seen, int(all.size()));
    }
};

TEST_F(TextFit, MenuTextsFitTheirPlatesAtTheirLongest) {
    run(looks());
}

// Every text of every screen, as the screen shows it on entry (shown or parked, the shared panels
// included), inks within its own box's width: a text wider than its box runs over what lies beside
// it.
TEST(TextFitEveryScreen, EveryTextOfEveryScreenFitsItsBoxWidth) {
    std::vector<std::string> labels = {"gmenu", "lmenu", "kateg1", "kateg2", "kateg4", "kateg5"};
    for (const char* suffix : {"", "b", "d"})
        for (int k = 1; k <= 10; ++k) labels.push_back(n("lev", k, suffix));
    for (int k = 1; k <= 4; ++k) labels.push_back(n("lev", k, "e"));
    for (int k = 1; k <= 9; ++k) labels.push_back(n("w", k));
    test::ScratchFolder dir;
    std::ostringstream script;
    script << "tap play1\ntap welcome1\n";
    for (const std::string& l : labels)
        script << "jump " << l << "\nframes 2\nscreenshot " << l << "\n";
    const std::string file = (dir / "every.txt").string();
    std::ofstream(file) << script.str();
    HeadlessOptions o;
    o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
    o.script = file;
    test::TextInk ink;
    int seen = 0;
    o.screenshot = [&](DisplayObject& stage, const std::string& tag, std::string&) {
        ++seen;
        forEachInTree(stage, [&](DisplayObject& d) {
            if (!d.text || d.text->text.empty()) return;
            const auto r = ink.onStage(d, 1.0);
            if (!r) return;
            const Rect box = d.stageMatrix().apply(d.text->box());
            EXPECT_TRUE(r->x >= box.x - 1 && r->right() <= box.right() + 1)
                << tag << ": \"" << d.text->text << "\" (" << d.name << ") inks " << describe(*r)
                << " in its box " << describe(box);
        });
        return true;
    };
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(o, out, err), 0) << err.str();
    EXPECT_EQ(seen, int(labels.size()));
}

}  // namespace
}  // namespace tenring
