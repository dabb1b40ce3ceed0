#include "range/PlayTrack.h"

#include "engine/UtcTime.h"
#include "range/DrillClock.h"
#include "range/Shot.h"
#include "shell/GameRoot.h"

namespace tenring::range {
namespace {

void keep(GameRoot& root, bool finished, int score) {
    std::optional<PlayRecord> play = std::exchange(root.playInProgress, std::nullopt);
    if (!play) return;
    play->finished = finished;
    play->score = score;
    // A timed level's time is its clock's; another's, how long it was played.
    play->timeMs =
        root.find(kClock) ? root.timerCount : int(root.engine.nowMs() - root.playStartMs + 0.5);
    play->endedAt = utcNow("%Y-%m-%dT%H:%M:%SZ");
    KeyValueStore* store = root.store();
    PlayHistory* history = store ? store->history() : nullptr;
    if (history)
        if (std::optional<int64_t> id = history->add(*play)) play->id = *id;
    root.lastPlay = std::move(play);
}

}  // namespace

void beginPlay(GameRoot& root, const std::string& level, int weaponClass) {
    leavePlay(root);
    root.lastPlay.reset();
    root.playInProgress = PlayRecord{};
    root.playInProgress->level = level;
    root.playInProgress->weaponClass = weaponClass;
    root.playStartMs = root.engine.nowMs();
}

void noteShot(GameRoot& root, Point stage, int value) {
    if (!root.playInProgress) return;
    // A paper target's face (a drill's first plate goes by the same name and is no face).
    const DisplayObject* face = root.find(kTarget);
    if (face && !face->child("bod10")) face = nullptr;
    if (!face) face = root.find(kScene);
    const Point at = face ? face->stageToLocal(stage) : stage;
    root.playInProgress->shots.push_back({at, value});
    if (root.capture) {
        // The score and the newest hole after the shot: what a replay of the play must meet.
        BestPlay::Checkpoint c{int(root.cpuScore), std::nullopt};
        if (auto hole = root.holes.empty() ? nullptr : root.holes.back().lock())
            c.hole = Point{hole->x, hole->y};
        root.capture->checkpoints.push_back(c);
    }
}

void endPlay(GameRoot& root, int score) {
    keep(root, true, score);
}

void leavePlay(GameRoot& root) {
    if (root.playInProgress && root.playInProgress->shots.empty()) root.playInProgress.reset();
    keep(root, false, int(root.cpuScore));
}

}  // namespace tenring::range
