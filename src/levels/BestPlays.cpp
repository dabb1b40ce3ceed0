/*
 * Records what a replay of a level's best play needs, and puts the controls on screen that start
 * one. The level's entry takes a snapshot of the save, the settings and the random state into
 * `root.capture`. At the play's end the stored best is compared with the one in the snapshot, and
 * if they differ the encoded play goes into `root.playInProgress`. The select screens and the
 * finish panel then offer buttons whose handlers call `root.watchBest`. The result must already be
 * in the store when the end is handled, or no change is seen.
 */
#include "levels/BestPlays.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "catalogue/CategoryRow.h"
#include "catalogue/TimedResultRow.h"
#include "engine/Settings.h"
#include "levels/BonusResults.h"
#include "levels/LevelSpec.h"
#include "levels/ResultTasks.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

// Where a level keeps its best: a record's field (a best score), or a plain text (`field`
// empty: a best time's milliseconds).
struct BestKey {
    std::string key, field;
};

// Tries the score tables first, then the timed results. The bottle toss is matched by address, so
// `level` must be the table's own entry and not a copy.
std::optional<BestKey> bestKeyOf(const LevelSpec& level) {
    if (const ResultTaskRow* row = resultTaskOf(level))
        return BestKey{row->scoreKey, row->scoreField};
    if (bottleResultTask().level == &level)
        return BestKey{bottleResultTask().scoreKey, bottleResultTask().scoreField};
    if (const TimedResultRow* timed = findTimedResult(level.label))
        return BestKey{timed->keys().msKey, {}};
    return std::nullopt;  // a level that keeps no best
}

// A missing record, a missing field, or a text where a field is expected all read as `Absentee`. A
// first best therefore differs from the state before it and counts as new.
FieldValue bestIn(const std::optional<StoredValue>& stored, const BestKey& at) {
    if (!stored) return Absentee{};
    if (const auto* text = std::get_if<std::string>(&*stored))
        return at.field.empty() ? FieldValue(*text) : FieldValue(Absentee{});
    for (const Field& f : std::get<Record>(*stored))
        if (f.name == at.field) return f.value;
    return Absentee{};
}

// Shared by the code that defines the handlers and the code that wires the tiles, so both agree on
// the name: "lev2e" gives "watchClick_lev2e".
std::string watchHandler(const std::string& level) {
    return "watchClick_" + level;
}

}  // namespace

void beginCapture(GameRoot& root, const LevelSpec& level) {
    // Dropped before the checks, so that a level which keeps no best can't inherit the snapshot of
    // the level before it.
    root.capture.reset();
    KeyValueStore* store = root.store();
    if (!bestKeyOf(level) || !store || !store->history()) return;
    BestPlay p;
    p.level = level.label;
    const Settings* settings = root.engine.services().settings;
    p.leftHanded = settings && settings->leftHandedThisRun();
    p.random = root.engine.random().state();
    for (const std::string& key : store->keys())
        if (std::optional<StoredValue> v = store->read(key)) p.records.emplace_back(key, *v);
    root.capture = std::move(p);
    // The frame number the play's length is counted from: entry at frame 1200 and an end at 1950
    // give 750 steps.
    root.captureFrom = root.engine.frame();
}

void keepIfBest(GameRoot& root, int score) {
    // Taken out of the root at once, so the capture is gone on each early return below too.
    std::optional<BestPlay> p = std::exchange(root.capture, std::nullopt);
    const LevelSpec* level = p ? findLevel(p->level) : nullptr;
    const std::optional<BestKey> at = level ? bestKeyOf(*level) : std::nullopt;
    KeyValueStore* store = root.store();
    if (!at || !store || !root.playInProgress || root.playInProgress->level != p->level) return;
    // The play set a best when the level's best changed while it ran: the level's own rules
    // decided it.
    std::optional<StoredValue> before;
    for (const auto& [key, value] : p->records)
        if (key == at->key) before = value;
    // Any change counts, with no test of which value is better: 45 before and 45 now returns here,
    // while 45 before and 48 now goes on.
    if (bestIn(before, *at) == bestIn(store->read(at->key), *at)) return;
    p->score = score;
    // An empty field marks a level whose best is a time; for score levels the time stays 0.
    p->timeMs = at->field.empty() ? root.timerCount : 0;
    p->steps = root.engine.frame() - root.captureFrom;
    root.playInProgress->bestPlay = p->encode();
}

void addWatchTiles(GameRoot& root) {
    KeyValueStore* store = root.store();
    PlayHistory* history = store ? store->history() : nullptr;
    if (!history || !root.offersWatch) return;
    constexpr double kSize = 38;  // the control's size on the stage, as the history control's
    for (const std::string& label : history->bestPlayLevels()) {
        const LevelSpec* l = findLevel(label);
        if (!l || selectScreenOf(*l) != root.screenLabel()) continue;
        DisplayObject* tile = root.find("start" + std::to_string(l->number));
        const std::string name = "watch" + std::to_string(l->number);
        // The child's name doubles as the mark that this tile already has its control, so a
        // repeated call adds no second one.
        if (!tile || !tile->parent() || tile->parent()->child(name)) continue;
        std::shared_ptr<DisplayObject> b = root.layouts.makeSymbol("WatchTileButton", &root.engine);
        b->name = name;
        // Under the tile's history control, at the tile's lower right corner.
        const Rect r = tile->stageBounds();
        // The bounds are in stage units but the control lives in the tile's parent, hence the
        // conversion. With the tile's lower right corner at (300, 200), the control's origin goes
        // to stage point (281, 181).
        const Point local =
            tile->parent()->stageToLocal({r.right() - kSize / 2, r.bottom() - kSize / 2});
        b->x = local.x, b->y = local.y;
        b->scaleX = b->scaleY = 0.8;
        tile->parent()->addChild(b);
        root.wire(name, PointerEvent::Click, watchHandler(label));
    }
}

void addWatchFinishButton(GameRoot& root) {
    DisplayObject* panel = root.find("finish1");
    DisplayObject* button = root.find("finish1.menuF1");
    if (!root.lastPlay || root.lastPlay->bestPlay.empty() || !root.offersWatch || !panel ||
        !button || panel->child("watch"))
        return;
    std::shared_ptr<DisplayObject> watch = root.layouts.makeSymbol("WatchButton", &root.engine);
    // Under the panel `finish1` this name makes up the path in `kWatchFinishButton`; the two must
    // change together.
    watch->name = "watch";
    // Left of the panel's own button, as REVIEW stands right of it.
    watch->x = button->x - 285;
    watch->y = button->y;
    panel->addChild(watch);
    root.wire(kWatchFinishButton, PointerEvent::Click, "watchFinishClick");
}

void defineBestPlays(GameRoot& root) {
    for (const LevelSpec& l : levelSpecs()) {
        // Copied into the handler, which outlives this loop. `watchBest` is looked up at the
        // click, so it may be set after the handlers are defined.
        const std::string label = l.label;
        root.defineHandler(watchHandler(label), [&root, label](const PointerInfo&) {
            if (root.watchBest) root.watchBest(label);
        });
    }
    root.defineHandler("watchFinishClick", [&root](const PointerInfo&) {
        if (root.watchBest && root.lastPlay) root.watchBest(root.lastPlay->level);
    });
}

}  // namespace tenring
