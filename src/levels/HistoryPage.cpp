/*
 * Draws a page of bar charts from the plays kept in the store's history, and places the buttons
 * that open it. defineHistoryPage registers handlers by name, while addHistoryTiles and
 * addProfileHistory make buttons and wire them to those names. A tap ends in openHistory, which
 * makes the page, has levelCharts fill the upper half for one level and overallCharts the lower
 * half for all levels, then adds it over the current screen. The plays are read afresh at each
 * opening. Without a history, openHistory and addHistoryTiles do nothing.
 */
#include "levels/HistoryPage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "catalogue/CategoryRow.h"
#include "catalogue/LevelSpec.h"
#include "levels/PageDraw.h"
#include "levels/PlayReview.h"
#include "range/ShotGroup.h"
#include "shell/GameRoot.h"
#include "shell/Panels.h"

namespace tenring {
namespace {

using namespace page;

// Best and mean in levelCharts are taken over these plays too, so a record older than the last 50
// does not show there.
constexpr size_t kChartedPlays = 50;
constexpr Color kBar{214, 163, 62, 255};
constexpr Color kBarLeft{150, 120, 90, 255};  // a play left before its end
constexpr Color kBest{120, 220, 120, 255};
constexpr Color kMean{64, 200, 255, 255};
constexpr Color kBox{20, 12, 18, 200};

// Where the tile control sits: right of the tile's top, in the gap before the next tile where
// the gap holds it, else just above the tile's top right corner.
constexpr double kTileControl = 38;  // its size on the stage
// Down from the tile's top when the control sits in the gap, in from the tile's right edge when it
// sits above the corner.
constexpr double kTileDrop = 26;

// addHistoryTiles wires a control to this name and defineHistoryPage defines it, so both must
// build it here.
std::string handlerFor(const std::string& level) {
    return "historyClick_" + level;
}

std::string oneDecimal(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Null when root has no store or the store gives no history; callers test for it before use.
PlayHistory* historyOf(GameRoot& root) {
    KeyValueStore* store = root.store();
    return store ? store->history() : nullptr;
}

// Chooses the unit of the level's first chart: seconds from timeMs when true, points from score
// when false.
bool timed(const LevelSpec& l) {
    // In the bonus range the level with result tasks of its own counts points; the others run
    // against the clock.
    return l.drill || (l.category == kBonusCategory && !l.resultTasks[0]);
}

// Draws frame and title only; bars adds its columns to the same box later and starts 44 below the
// top to clear the title.
DisplayObject& chartBox(DisplayObject& page, Rect box, const std::string& title) {
    DisplayObject& c = addShapes(page, "chart");
    c.shapes.push_back(roundRect(box, 14, kBox, Stroke{kEdge, 2}));
    addText(page, title, {box.x + 16, box.y + 6, box.w - 32, 30}, 20, kGold, TextAlign::Left, true);
    return c;
}

// One bar per value, left to right, scaled to `top`; lines across at `marks` with their labels.
struct Mark {
    // In the unit of the bars' values; one above `top` has its line drawn at the upper edge.
    double value;
    Color color;
    std::string label;
};
// `values` and `finished` run in parallel, one entry per bar; a value without a flag is coloured
// as finished.
void bars(DisplayObject& page, Rect box, const std::vector<double>& values,
          const std::vector<bool>& finished, double top, const std::vector<Mark>& marks) {
    DisplayObject& c = addShapes(page, "bars");
    // The right margin is 134 wide: a gap of 10 and the 124 of the mark labels.
    const Rect area{box.x + 16, box.y + 44, box.w - 150, box.h - 60};
    c.shapes.push_back(line({area.x, area.bottom()}, {area.right(), area.bottom()}, 2, kDim));
    // A top of 0 would divide by zero below, so it leaves here together with the empty list.
    if (values.empty() || top <= 0) {
        addText(page, "No plays yet", {area.x, area.y + area.h / 2 - 15, area.w, 30}, 20, kDim,
                TextAlign::Centre);
        return;
    }
    // At least ten slots, so that a few plays do not become wide blocks: a box 600 wide leaves
    // 450, which gives 45 per slot for 3 plays and 9 for 50.
    const double step = area.w / double(std::max<size_t>(values.size(), 10));
    for (size_t i = 0; i < values.size(); ++i) {
        // A value above `top` is cut to the full height, and a value of 0 still shows as a bar 2
        // high.
        const double h = std::max(2.0, area.h * std::min(values[i], top) / top);
        c.shapes.push_back(
            rect({area.x + double(i) * step + step * 0.15, area.bottom() - h, step * 0.7, h},
                 i < finished.size() && !finished[i] ? kBarLeft : kBar));
    }
    // Labels stack 30 apart from the top instead of sitting at their lines, so best and mean stay
    // readable when they are close; the colour ties a label to its line.
    double labelY = area.y - 4;
    for (const Mark& m : marks) {
        const double y = area.bottom() - area.h * std::min(m.value, top) / top;
        c.shapes.push_back(line({area.x, y}, {area.right(), y}, 2, m.color));
        addText(page, m.label, {area.right() + 10, labelY, 124, 28}, 18, m.color);
        labelY += 30;
    }
}

void levelCharts(DisplayObject& page, const LevelSpec& level, const std::vector<PlayRecord>& all) {
    // With 60 kept plays this is 10, and entries 10 to 59 are charted. The test also keeps the
    // unsigned subtraction from wrapping when there are fewer than 50.
    const size_t from = all.size() > kChartedPlays ? all.size() - kChartedPlays : 0;
    const std::vector<PlayRecord> plays(all.begin() + long(from), all.end());
    std::vector<double> values;
    std::vector<bool> finished;
    for (const PlayRecord& p : plays) {
        values.push_back(timed(level) ? p.timeMs / 1000.0 : double(p.score));
        finished.push_back(p.finished);
    }
    const Rect a{60, 104, 600, 262}, b{680, 104, 600, 262};
    const std::string count = " (last " + std::to_string(plays.size()) + ")";
    if (timed(level)) {
        chartBox(page, a, "Time per play, seconds" + count);
        // Only finished plays count here, since a time cut short would pass for a record; the bars
        // still show the others. With no finished play, best stays empty and n stays 0, so no mark
        // is made and nothing is divided by 0.
        std::optional<double> best;
        double sum = 0;
        int n = 0;
        for (const PlayRecord& p : plays)
            if (p.finished) {
                best = std::min(best.value_or(1e18), p.timeMs / 1000.0);
                sum += p.timeMs / 1000.0, ++n;
            }
        std::vector<Mark> marks;
        if (best) marks.push_back({*best, kBest, "best " + oneDecimal(*best)});
        if (n) marks.push_back({sum / n, kMean, "mean " + oneDecimal(sum / n)});
        const double top = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
        bars(page, a, values, finished, top * 1.1, marks);
    } else {
        chartBox(page, a, "Score per play" + count);
        // Here each charted play counts, finished or not: scores 40, 60 and 80 give best 80 and
        // mean 60.0.
        double best = 0, sum = 0;
        for (double v : values) best = std::max(best, v), sum += v;
        std::vector<Mark> marks;
        if (!values.empty()) {
            marks.push_back({best, kBest, "best " + std::to_string(int(best))});
            marks.push_back({sum / double(values.size()), kMean,
                             "mean " + oneDecimal(sum / double(values.size()))});
        }
        // Outside the bonus category the scale is a fixed 100, so heights compare between levels.
        // A bonus level is scaled to its best score, raised to 1 so that plays that all scored 0
        // still get bars.
        bars(page, a, values, finished,
             level.category == kBonusCategory ? std::max(best, 1.0) : 100, marks);
    }
    if (isPaperTarget(level)) {
        chartBox(page, b, "Group size per play, rings");
        // A play without group figures is skipped, so this list can be shorter than `plays`. It
        // needs flags of its own in `kept`: those in `finished` would be out of step after a
        // skipped play.
        std::vector<double> spreads;
        std::vector<bool> kept;
        double sum = 0;
        for (const PlayRecord& p : plays)
            if (std::optional<range::GroupFigures> g = range::groupOf(p)) {
                spreads.push_back(g->extremeSpread / range::kUnitsPerRing);
                kept.push_back(p.finished);
                sum += spreads.back();
            }
        std::vector<Mark> marks;
        if (!spreads.empty()) {
            const double best = *std::min_element(spreads.begin(), spreads.end());
            marks.push_back({best, kBest, "best " + oneDecimal(best)});
            marks.push_back({sum / double(spreads.size()), kMean,
                             "mean " + oneDecimal(sum / double(spreads.size()))});
        }
        const double top = spreads.empty() ? 0 : *std::max_element(spreads.begin(), spreads.end());
        // The floor of 1 ring keeps the scale above 0 when the largest spread is 0; bars would
        // otherwise treat the list as empty.
        bars(page, b, spreads, kept, std::max(top * 1.1, 1.0), marks);
    } else {
        chartBox(page, b, "Shots per play");
        std::vector<double> shots;
        for (const PlayRecord& p : plays) shots.push_back(double(p.shots.size()));
        const double top = shots.empty() ? 0 : *std::max_element(shots.begin(), shots.end());
        bars(page, b, shots, finished, top * 1.1, {});
    }
}

// Every play of every level: the share of shots that scored or knocked a target down, per weapon
// class; the best and the latest time of each drill.
void overallCharts(DisplayObject& page, PlayHistory& history) {
    // Both end above the page's BACK button (its top at y 632).
    const Rect c{60, 384, 600, 244}, d{680, 384, 600, 244};
    chartBox(page, c, "Accuracy per weapon class");
    chartBox(page, d, "Drill times, best and latest");
    // Indexed by weapon class 1 to 3, with slot 0 unused. Bonus levels begin their plays with
    // class 0, so the range check below leaves them out.
    int shots[4] = {}, hits[4] = {};
    struct Drill {
        std::string name;
        // Both are set by the first finished play, so testing `best` is enough before reading
        // either.
        std::optional<int> best, latest;
    };
    std::vector<Drill> drills;
    for (const LevelSpec& l : levelSpecs()) {
        const std::vector<PlayRecord> plays = history.plays(l.label);
        for (const PlayRecord& p : plays) {
            if (p.weaponClass < 1 || p.weaponClass > 3) continue;
            for (const PlayShot& s : p.shots) {
                ++shots[p.weaponClass];
                if (s.value > 0) ++hits[p.weaponClass];
            }
        }
        if (!l.drill) continue;
        Drill dr{levelTitle(l), std::nullopt, std::nullopt};
        // Relies on the plays being in the order they were made, as the last finished one
        // overwrites `latest`. Times 9000, 8000 and 8500 leave best 8000 and latest 8500.
        for (const PlayRecord& p : plays)
            if (p.finished) {
                dr.best = std::min(dr.best.value_or(std::numeric_limits<int>::max()), p.timeMs);
                dr.latest = p.timeMs;
            }
        drills.push_back(dr);
    }
    static const char* const kClasses[] = {"", "PISTOL", "RIFLE", "MAGNUM"};
    DisplayObject& cb = addShapes(page, "accuracy");
    for (int k = 1; k <= 3; ++k) {
        const double y = c.y + 52 + (k - 1) * 64;
        addText(page, kClasses[k], {c.x + 16, y, 120, 40}, 22, kInk, TextAlign::Left, true);
        const Rect track{c.x + 140, y + 6, 330, 28};
        cb.shapes.push_back(roundRect(track, 8, Color{60, 44, 52, 255}));
        std::string label = "no shots";
        if (shots[k] > 0) {
            // 3 hits in 8 shots give 0.375: a bar 123.75 of 330 wide and the label "38%  of 8".
            const double share = double(hits[k]) / shots[k];
            cb.shapes.push_back(
                roundRect({track.x, track.y, std::max(8.0, track.w * share), track.h}, 8, kBar));
            label =
                std::to_string(int(std::lround(share * 100))) + "%  of " + std::to_string(shots[k]);
        }
        addText(page, label, {track.right() + 10, y, 120, 40}, 18, kDim);
    }
    DisplayObject& db = addShapes(page, "drills");
    // One scale for all drills: the slowest best or latest time fills the track. With 20000 as the
    // slowest, a best of 10000 is 130 of 260 wide. Starting from 1 avoids dividing by 0.
    int worst = 1;
    for (const Drill& dr : drills)
        worst = std::max({worst, dr.best.value_or(0), dr.latest.value_or(0)});
    for (size_t i = 0; i < drills.size(); ++i) {
        // Rows start 44 down and are 32 apart, so the box's height of 244 holds six.
        const double y = d.y + 44 + double(i) * 32;
        addText(page, drills[i].name, {d.x + 16, y, 140, 30}, 18, kInk, TextAlign::Left, true);
        const Rect track{d.x + 160, y + 4, 260, 22};
        db.shapes.push_back(roundRect(track, 6, Color{60, 44, 52, 255}));
        if (!drills[i].best) {
            addText(page, "not yet", {track.right() + 10, y, 160, 30}, 18, kDim);
            continue;
        }
        db.shapes.push_back(
            roundRect({track.x, track.y, std::max(6.0, track.w * *drills[i].best / worst), track.h},
                      6, kBest));
        const double lx = track.x + track.w * *drills[i].latest / worst;
        db.shapes.push_back(line({lx, track.y - 3}, {lx, track.bottom() + 3}, 3, kMean));
        addText(page, clockText(*drills[i].best) + " / " + clockText(*drills[i].latest),
                {track.right() + 8, y, 180, 30}, 16, kDim);
    }
}

}  // namespace

// An unknown label opens nothing, and neither does a page already open, so a second tap cannot
// stack two pages.
void openHistory(GameRoot& root, const std::string& label) {
    PlayHistory* history = historyOf(root);
    const LevelSpec* level = findLevel(label);
    if (!history || !level || root.find(kHistoryPage)) return;
    // The page goes over the screen's own objects: beside the screen's first-level objects.
    DisplayObject* host = nullptr;
    // The loop runs on after a match, so the parent of "stage1" wins when both are found.
    for (const char* anchor : {"start1", "stage1"})
        if (DisplayObject* o = root.find(anchor); o && o->parent()) host = o->parent();
    if (!host) return;
    std::shared_ptr<DisplayObject> page = root.layouts.makeSymbol("HistoryPage", &root.engine);
    page->name = kHistoryPage;
    if (DisplayObject* t = page->child("title")) t->setText("HISTORY  ·  " + levelTitle(*level));
    levelCharts(*page, *level, history->plays(label));
    overallCharts(*page, *history);
    host->addChild(page);
    root.wire(std::string(kHistoryPage) + ".back", PointerEvent::Click, "historyBackClick");
}

void addHistoryTiles(GameRoot& root) {
    PlayHistory* history = historyOf(root);
    if (!history) return;
    const std::string& screen = root.screenLabel();
    for (const LevelSpec& l : levelSpecs()) {
        // The level's tile on this screen: "start<n>" of its category's select screen.
        if (selectScreenOf(l) != screen) continue;
        DisplayObject* tile = root.find("start" + std::to_string(l.number));
        if (!tile || !tile->parent() || history->count(l.label) == 0) continue;
        // The name also marks the control as present, so a second call on the same screen adds
        // none.
        const std::string name = "history" + std::to_string(l.number);
        if (tile->parent()->child(name)) continue;
        std::shared_ptr<DisplayObject> b =
            root.layouts.makeSymbol("HistoryTileButton", &root.engine);
        b->name = name;
        const Rect at = tile->stageBounds();
        // Free room to the right: up to the stage edge, or up to the next tile when that one
        // overlaps this tile's height and lies to its right. A next tile on a lower row does not
        // count.
        double gap = kStageWidth - at.right();
        if (const DisplayObject* next = root.find("start" + std::to_string(l.number + 1))) {
            const Rect n = next->stageBounds();
            if (n.y < at.bottom() && n.bottom() > at.y && n.x > at.x) gap = n.x - at.right();
        }
        // A gap of 40 or more takes the control: a gap of 40 puts it 20 right of the tile, and one
        // of 60 puts it 23, the most it moves out. A narrower gap puts it 26 in from the right
        // edge and 23 above the top.
        const Point spot =
            gap >= kTileControl + 2
                ? Point{at.right() + std::min(gap, kTileControl + 8) / 2, at.y + kTileDrop}
                : Point{at.right() - kTileDrop, at.y - kTileControl / 2 - 4};
        // The control becomes a child of the tile's parent, so its place is needed in that
        // parent's coordinates.
        const Point local = tile->parent()->stageToLocal(spot);
        b->x = local.x, b->y = local.y;
        b->scaleX = b->scaleY = 0.8;
        tile->parent()->addChild(b);
        root.wire(name, PointerEvent::Click, handlerFor(l.label));
    }
}

// Adds the button once; a later call finds the child and returns. As the panel's child the button
// moves with it, which is why its place is given less the panel's shown position.
void addProfileHistory(GameRoot& root) {
    DisplayObject* profile = root.find("profile1b");
    if (!profile || profile->child("history")) return;
    std::shared_ptr<DisplayObject> b = root.layouts.makeSymbol("HistoryButton", &root.engine);
    b->name = "history";
    // In the panel's lower right corner, clear of its rows, as the panel stands when shown.
    b->x = 967 - kPanelShownX;
    b->y = 556 - kPanelShownY;
    b->scaleX = b->scaleY = 0.8;
    profile->addChild(b);
    // The panel's own pictures pass a tap on to the panel, which closes it; the button takes
    // its tap first and the panel still closes behind the page it opens.
    profile->childrenTakeTaps = true;
    root.wire("profile1b.history", PointerEvent::Click, "historyProfileClick");
}

void defineHistoryPage(GameRoot& root) {
    for (const LevelSpec& l : levelSpecs()) {
        // Each handler holds its own copy of the label but only a reference to root, so root must
        // outlive the handlers.
        const std::string label = l.label;
        root.defineHandler(handlerFor(label),
                           [&root, label](const PointerInfo&) { openHistory(root, label); });
    }
    root.defineHandler("historyProfileClick", [&root](const PointerInfo&) {
        // The level played last; the first level before any play.
        std::string latest = "lev1";
        // Compares the last play of each level by id, so ids must be above 0 and grow from play to
        // play: last ids 12, 30 and 7 pick the level with 30.
        int64_t newest = 0;
        if (PlayHistory* h = historyOf(root))
            for (const LevelSpec& l : levelSpecs()) {
                const std::vector<PlayRecord> plays = h->plays(l.label);
                if (!plays.empty() && plays.back().id > newest)
                    newest = plays.back().id, latest = l.label;
            }
        openHistory(root, latest);
    });
    // Taking the page off the tree also lets openHistory work again, as it returns while a page of
    // this name is found.
    root.defineHandler("historyBackClick", [&root](const PointerInfo&) {
        DisplayObject* page = root.find(kHistoryPage);
        if (page && page->parent()) page->parent()->removeChild(page);
    });
}

}  // namespace tenring
