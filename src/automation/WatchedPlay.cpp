/*
 * Replays a kept best play in a private engine and game with headless devices and an in-memory
 * store, comparing it with the record as it goes. The constructor rebuilds the state the level was
 * entered in; after that the caller repeats step() until it returns false. Each step delivers the
 * inputs that are due, ticks the engine, then compares newly reached checkpoints with the kept
 * ones. The state leaves Playing once, for Finished or for Mismatch, and nothing more is delivered
 * or ticked afterwards.
 */
#include "automation/WatchedPlay.h"

#include <cmath>
#include <cstdio>

#include "ads/AdUnits.h"
#include "automation/HeadlessRun.h"
#include "automation/Runner.h"
#include "catalogue/CategoryRow.h"
#include "catalogue/LevelSpec.h"
#include "engine/Engine.h"
#include "engine/Settings.h"
#include "game/Registry.h"
#include "levels/PageDraw.h"
#include "levels/PlayReview.h"
#include "platform/headless/HeadlessAds.h"
#include "platform/headless/HeadlessSound.h"
#include "platform/headless/MemoryStore.h"
#include "shell/Game.h"

namespace tenring {
namespace {

constexpr double kSamePlace = 1e-6;  // stage units: a hole elsewhere by more is another hole

// Text for mismatch messages, rounded to a tenth; the comparison itself uses the unrounded
// coordinates.
std::string place(const std::optional<Point>& p) {
    if (!p) return "nowhere";
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p->x, p->y);
    return buf;
}

// Two absent holes match, while one absent and one present do not. Each axis is compared on its
// own: x values 5e-7 apart match, 2e-6 apart do not.
bool samePlace(const std::optional<Point>& a, const std::optional<Point>& b) {
    if (!a || !b) return !a && !b;
    return std::fabs(a->x - b->x) <= kSamePlace && std::fabs(a->y - b->y) <= kSamePlace;
}

}  // namespace

// The order matters: the services are in place and the kept records written before the game is
// built and started, so it finds them from its first read. The engine's seed of 1 does not decide
// the level's play, because the random state is restored just before the level is entered.
WatchedPlay::WatchedPlay(const BestPlay& play, const Setup& setup) : play_(play) {
    const AssetFiles& files = setup.files ? *setup.files : AssetFiles::plain();
    engine_ = std::make_unique<Engine>(1);
    sound_ =
        std::make_unique<HeadlessSound>(*engine_, shippedSoundLengths(setup.soundFolder, files));
    vibration_ = std::make_unique<HeadlessVibration>(true);
    stores_ = std::make_unique<MemoryStoreOpener>();
    ads_ = std::make_unique<HeadlessAds>(*engine_, ads::unitName);
    settings_ = std::make_unique<Settings>();
    // Set before the game starts, because the layout is chosen at the start.
    settings_->startLeftHanded(play_.leftHanded);
    Services& s = engine_->services();
    s.sound = sound_.get();
    s.vibration = vibration_.get();
    s.stores = stores_.get();
    s.ads = ads_.get();
    s.settings = settings_.get();
    KeyValueStore& store = stores_->open("game");
    for (const auto& [key, value] : play_.records) store.write(key, value);
    store.flush();

    game_ = std::make_unique<Game>(*engine_, setup.layouts, registerEveryScreen, files);
    game_->start();
    GameRoot& r = game_->root();
    // The road the player took: the main menu loads the records, the level's select screen
    // stands behind it, and the level is entered with the random numbers where they stood.
    const LevelSpec* level = findLevel(play_.level);
    {
        SaveStep step(stores_.get());
        r.jump("gmenu");
        if (level) r.jump(selectScreenOf(*level));
        engine_->random().restore(play_.random);
        r.jump(play_.level);
    }
    // Frames spent before this point do not count, so step 0 of the kept play is the moment after
    // the level was entered.
    from_ = engine_->frame();

    // No tick function is set, so an input line that runs frames uses the engine's own tick.
    RunnerContext ctx;
    ctx.game = game_.get();
    ctx.sound = sound_.get();
    ctx.vibration = vibration_.get();
    ctx.ads = ads_.get();
    ctx.store = &store;
    runner_ = std::make_unique<Runner>(ctx, said_, said_);
    showBanner();
}

// The runner is released first because its context points at the game.
WatchedPlay::~WatchedPlay() {
    // The game goes before the services it uses.
    runner_.reset();
    game_.reset();
}

GameRoot& WatchedPlay::root() {
    return game_->root();
}

uint64_t WatchedPlay::stepsRun() const {
    return engine_->frame() - from_;
}

// Draws on the overlay layer, above the level's name or, when the level is not found, its raw id.
// The title's box ends at x = 387 + 520 = 907, short of the close button at 915.
void WatchedPlay::showBanner() {
    using namespace page;
    DisplayObject& layer = root().overlayLayer();
    const LevelSpec* level = findLevel(play_.level);
    const std::string title = level ? levelTitle(*level) : play_.level;
    DisplayObject& bar = addShapes(layer, "watchBar");
    bar.shapes.push_back(roundRect({367, 8, 600, 48}, 16, kPanel, Stroke{kEdge, 2}));
    addText(bar, "WATCHING BEST  ·  " + title + "  ·  Esc leaves", {387, 14, 520, 36}, 22, kGold,
            TextAlign::Left, true);
    // The close area is centred on the drawn cross: 915 + 20 = 935 and 12 + 20 = 32. At 40 units
    // wide it reaches slightly past the circle of radius 18.
    close_ = {915, 12, 40, 40};
    DisplayObject& x = addShapes(bar, "close");
    x.shapes.push_back(circle({935, 32}, 18, Color{120, 40, 30, 255}));
    x.shapes.push_back(line({927, 24}, {943, 40}, 4, kInk));
    x.shapes.push_back(line({943, 24}, {927, 40}, 4, kInk));
}

// Leaving Playing here is what stops the replay. Callers return straight after, so the first
// difference is the one kept and shown.
void WatchedPlay::mismatch(const std::string& what) {
    using namespace page;
    state_ = State::Mismatch;
    message_ = what;
    DisplayObject& layer = root().overlayLayer();
    DisplayObject& box = addShapes(layer, "watchMismatch");
    box.shapes.push_back(roundRect({217, 300, 900, 150}, 18, Color{40, 10, 10, 235},
                                   Stroke{Color{220, 90, 60, 255}, 3}));
    addText(box, "This best play no longer replays", {237, 315, 860, 40}, 30, kGold,
            TextAlign::Centre, true);
    addText(box, what, {237, 362, 860, 70}, 22, kInk, TextAlign::Centre);
}

// Delivers inputs in their kept order. With 10 steps run and inputs at steps 10, 10 and 12, the
// first two go now and the third waits. The test is "at or before" since a line that runs several
// steps can carry the count past the next input's step.
void WatchedPlay::deliverDue() {
    while (state_ == State::Playing && nextInput_ < play_.input.size() &&
           play_.input[nextInput_].step <= stepsRun()) {
        const std::string& line = play_.input[nextInput_++].line;
        if (runner_->run(line, "the kept play") != 0) {
            mismatch("Its input \"" + line + "\" cannot be replayed here.");
            return;
        }
        // An input that runs steps of its own (a whole shot) is checked as they end.
        if (!afterStep()) return;
    }
}

// Returns true while the replay should go on; otherwise the state has become Finished or Mismatch.
bool WatchedPlay::afterStep() {
    if (state_ != State::Playing) return false;
    GameRoot& r = root();
    // The checkpoints this game has reached: while the level runs, in its capture; once it has
    // ended, in what its own history kept of a play that set a best.
    std::vector<BestPlay::Checkpoint> reached;
    // The capture is preferred while it exists. With neither a capture nor a last play, the list
    // stays empty and there is nothing to compare yet.
    if (r.capture) {
        reached = r.capture->checkpoints;
    } else if (r.lastPlay && !r.lastPlay->bestPlay.empty()) {
        std::string fault;
        if (auto kept = BestPlay::decode(r.lastPlay->bestPlay, fault)) reached = kept->checkpoints;
    } else if (r.lastPlay) {
        mismatch("It ended after " + std::to_string(r.lastPlay->shots.size()) +
                 " shots without the best it set when played.");
        return false;
    }
    // Checkpoints come before the end test, so a wrong last shot is reported as that shot and not
    // as a wrong ending.
    check(reached);
    if (state_ != State::Playing) return false;
    if (stepsRun() < play_.steps) return true;
    // The kept number of steps has run. Absent shots are named first: with 3 of 5 checkpoints
    // seen, the message says it ended after 3 of its 5 shots. Matching shots are not enough, as
    // the level must also have finished and set a best.
    if (seen_ < play_.checkpoints.size())
        mismatch("It ended after " + std::to_string(seen_) + " of its " +
                 std::to_string(play_.checkpoints.size()) + " shots.");
    else if (!r.lastPlay || !r.lastPlay->finished || r.lastPlay->bestPlay.empty())
        mismatch("It did not end with its best as it did when it was played.");
    else
        state_ = State::Finished;
    return false;
}

// The list passed in starts at the first shot each time, and seen_ remembers how far it has been
// compared. With seen_ at 2 and four reached, shots 3 and 4 are compared. A shot that differs is
// not counted in seen_.
void WatchedPlay::check(const std::vector<BestPlay::Checkpoint>& reached) {
    for (; seen_ < reached.size(); ++seen_) {
        const std::string shot = "Shot " + std::to_string(seen_ + 1);
        if (seen_ >= play_.checkpoints.size()) {
            mismatch(shot + " was never fired in the kept play.");
            return;
        }
        const BestPlay::Checkpoint& kept = play_.checkpoints[seen_];
        const BestPlay::Checkpoint& now = reached[seen_];
        // Scores must be equal exactly; holes are allowed the small tolerance.
        if (now.score != kept.score) {
            mismatch(shot + " made the score " + std::to_string(now.score) +
                     "; when played it made " + std::to_string(kept.score) + ".");
            return;
        }
        if (!samePlace(now.hole, kept.hole)) {
            mismatch(shot + " left its hole at " + place(now.hole) + "; when played, at " +
                     place(kept.hole) + ".");
            return;
        }
    }
}

// Inputs go in before the tick, because they reached the game between steps when it was played. If
// delivering them ends the replay, the engine is not ticked again.
bool WatchedPlay::step() {
    deliverDue();
    if (state_ != State::Playing) return false;
    engine_->tick();
    return afterStep();
}

}  // namespace tenring
