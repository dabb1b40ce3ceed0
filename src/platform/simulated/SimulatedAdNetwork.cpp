/*
 * Plays a whole ad network on the engine's clock. A load only notes when its ad is due; the tick
 * handler, update, later marks the slot loaded and raises the event. Showing spends the loaded
 * slot and hangs a tree from makeAd under the overlay, which update then animates until its time
 * is up. Both the timer and the close button end in close, which clears the shown state and raises
 * a video's last events. buildAdAhead uses the same makeAd and countdownText, so what it prepares
 * matches what is shown later.
 */
#include "platform/simulated/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/DisplayObject.h"
#include "engine/Engine.h"

namespace tenring {
namespace {

using Ptr = std::shared_ptr<DisplayObject>;

// The parse result is dereferenced unchecked: pass only colour literals that parse.
Color hex(const char* text) {
    return *Color::parse(text);
}

// A rounded rectangle's corner radius is 30% of its shorter side: the 200 by 56 badge gets 16.8.
// The card sets its own afterwards.
Shape rectShape(ShapeKind kind, double x, double y, double w, double h, Color fill) {
    Shape s;
    s.kind = kind;
    s.x = x, s.y = y, s.w = w, s.h = h;
    s.r = kind == ShapeKind::RoundRect ? std::min(w, h) * 0.3 : 0;
    s.fill.from = fill;
    return s;
}

Shape circleShape(double r, Color fill) {
    Shape s;
    s.kind = ShapeKind::Circle;
    s.r = r;
    s.fill.from = fill;
    return s;
}

// Parts take no taps unless the caller turns them on again, as the close button does.
Ptr part(DisplayObject& parent, const std::string& name, double x = 0, double y = 0) {
    auto o = std::make_shared<DisplayObject>(name);
    o->x = x, o->y = y;
    o->takesTaps = false;
    parent.addChild(o);
    return o;
}

// The field spans the card's own width (217 to 1117), so centred text sits in the middle of the
// card.
Ptr label(DisplayObject& parent, const std::string& name, const std::string& text, double y,
          double size, bool bold, Color color = hex("#fff6e8")) {
    Ptr o = part(parent, name);
    TextField t;
    t.text = text;
    t.size = size;
    t.bold = bold;
    t.color = color;
    t.align = TextAlign::Centre;
    t.x = 217, t.y = y, t.w = 900, t.h = size * 1.4;
    o->text = t;
    return o;
}

// Rounds up, so 4001 ms reads "5" and 1 ms still reads "1"; a negative rest reads "0".
std::string seconds(double ms) {
    return std::to_string(int(std::ceil(std::max(ms, 0.0) / 1000)));
}

// A whole amount loses its decimals: 50 gives "50", while 2.5 gives "2.500000".
std::string amountText(double amount) {
    return amount == std::floor(amount) ? std::to_string((long long)amount)
                                        : std::to_string(amount);
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Engine& engine, DisplayObject& overlay, Settings settings)
    : AdsSdk(engine), overlay_(overlay), settings_(std::move(settings)) {
    // The token is tested before `this` is touched, so a tick after the network's end does
    // nothing.
    engine.addEventSource([this, alive = aliveToken()](double now) {
        if (!alive.expired()) update(now);
    });
}

// Takes the ad down without raising events. Its close button holds a plain `this`, so it must not
// stay on the stage; the overlay must still exist here.
SimulatedAdNetwork::~SimulatedAdNetwork() {
    if (shown_) overlay_.removeChild(shown_.get());
}

// An ad already loaded stays showable while the fresh one is on its way. A repeated call during
// loading is dropped with its unit and does not move the arrival time.
void SimulatedAdNetwork::load(Slot& slot, const std::string& unit) {
    if (slot.loading) return;
    slot.loading = true;
    slot.unit = unit;
    slot.arrivesAt = engine().nowMs() + settings_.loadDelayMs;
}

void SimulatedAdNetwork::loadInterstitial(const std::string& unit) {
    load(interstitial_, unit);
}
void SimulatedAdNetwork::loadRewardedVideo(const std::string& unit) {
    load(video_, unit);
}

void SimulatedAdNetwork::showInterstitial() {
    if (!interstitial_.loaded || shown_) return;
    interstitial_.loaded = false;
    show(Kind::Interstitial);
}

void SimulatedAdNetwork::showRewardedVideo() {
    if (!video_.loaded || shown_) return;
    video_.loaded = false;
    show(Kind::Video);
    raise(AdEventInfo::started());
}

void SimulatedAdNetwork::update(double now) {
    const struct {
        Slot& slot;
        bool rewarded;
    } slots[] = {{interstitial_, false}, {video_, true}};
    for (auto& s : slots) {
        // The tiny slack absorbs rounding in the clock's sums, so an ad due exactly now is not put
        // off to the next tick.
        if (!s.slot.loading || now + 1e-9 < s.slot.arrivesAt) continue;
        s.slot.loading = false;
        s.slot.loaded = true;
        raise(AdEventInfo::received(s.rewarded));
    }
    if (!shown_) return;
    const double length = shownKind_ == Kind::Video ? settings_.videoMs : settings_.interstitialMs;
    const double elapsed = now - shownAt_;
    // close nulls progress_ and countdown_, so nothing below may run after it.
    if (elapsed + 1e-9 >= length) {
        close(true);
        return;
    }
    // At 1500 of 6000 ms the bar stands at 0.25 and the text reads "Reward in 5 s", from 4500 ms
    // left.
    progress_->scaleX = length > 0 ? std::clamp(elapsed / length, 0.0, 1.0) : 1.0;
    countdown_->setText(countdownText(shownKind_, length - elapsed));
}

// Changes no member, so it serves both the ad on screen and those built ahead. The plain pointers
// in the result are good only while its `ad` is held.
SimulatedAdNetwork::Built SimulatedAdNetwork::makeAd(Kind kind) {
    // The backdrop takes every tap, so nothing of the game beneath reacts while the ad is up.
    Built out;
    out.ad = std::make_shared<DisplayObject>("testAd");
    DisplayObject& ad = *out.ad;
    ad.shapes.push_back(
        rectShape(ShapeKind::Rect, 0, 0, kStageWidth, kStageHeight, hex("#0d0a14eb")));

    Ptr card = part(ad, "card");
    Shape face = rectShape(ShapeKind::RoundRect, 217, 95, 900, 560, hex("#3a2450"));
    face.r = 28;
    // The gradient runs straight down the card, from its top at 95 to 95 + 560 = 655.
    face.fill.to = hex("#b8533a");
    face.fill.x1 = 0, face.fill.y1 = 95, face.fill.x2 = 0, face.fill.y2 = 655;
    face.stroke = Stroke{hex("#ffd36b"), 4};
    card->shapes.push_back(face);

    Ptr badge = part(ad, "badge");
    badge->shapes.push_back(rectShape(ShapeKind::RoundRect, 247, 117, 200, 56, hex("#ffd23f")));
    TextField badgeText;
    badgeText.text = "TEST AD";
    badgeText.size = 30;
    badgeText.bold = true;
    badgeText.color = hex("#1a1020");
    badgeText.align = TextAlign::Centre;
    badgeText.x = 247, badgeText.y = 122, badgeText.w = 200, badgeText.h = 46;
    badge->text = badgeText;

    const bool video = kind == Kind::Video;
    label(ad, "headline",
          video ? "Watch to the end for " + amountText(settings_.rewardAmount) + " " +
                      settings_.rewardType
                : "Tenring Range Supply Co.",
          200, 48, true);
    label(ad, "note", "A test advertisement from the game's own simulated network.", 272, 26, false,
          hex("#ffe7c2"));
    label(ad, "note2", "No real advertiser, no network traffic.", 308, 26, false, hex("#ffe7c2"));

    // A paper target as the ad's picture.
    Ptr target = part(ad, "picture", 667, 445);
    const char* rings[] = {"#f4ead5", "#1d1a22", "#f4ead5", "#1d1a22", "#e8662a"};
    // Radii 90, 72, 54, 36 and 18, the largest first so that each smaller disc lies over the one
    // before.
    for (int i = 0; i < 5; ++i) target->shapes.push_back(circleShape(90 - i * 18, hex(rings[i])));

    Ptr track = part(ad, "track", 317, 570);
    track->shapes.push_back(rectShape(ShapeKind::Rect, 0, 0, 700, 14, hex("#00000080")));
    // Its rectangle starts at the part's own origin, so scaling in x grows it rightwards from the
    // track's left end.
    Ptr bar = part(ad, "progress", 317, 570);
    bar->shapes.push_back(rectShape(ShapeKind::Rect, 0, 0, 700, 14, hex("#ffd23f")));
    bar->scaleX = 0;
    out.progress = bar.get();
    out.countdown = label(ad, "countdown", "", 595, 26, false).get();

    // The close button: 96 units across, over the card's top right corner.
    Ptr button = part(ad, "close", 1072, 140);
    button->takesTaps = true;
    button->childrenTakeTaps = false;
    Shape disc = circleShape(48, hex("#1a1020"));
    disc.stroke = Stroke{hex("#ffd36b"), 4};
    button->shapes.push_back(disc);
    Ptr cross = part(*button, "label");
    TextField x;
    x.text = "\xC3\x97";  // multiplication sign
    x.size = 56;
    x.bold = true;
    x.align = TextAlign::Centre;
    x.x = -48, x.y = -40, x.w = 96, x.h = 76;
    cross->text = x;
    button->handlers(PointerEvent::Click).add("closeTestAd", [this](const PointerInfo&) {
        close(false);
    });
    return out;
}

void SimulatedAdNetwork::show(Kind kind) {
    shownKind_ = kind;
    shownAt_ = engine().nowMs();
    Built built = makeAd(kind);
    shown_ = built.ad;
    countdown_ = built.countdown;
    progress_ = built.progress;
    overlay_.addChild(shown_);
    // Fills the blank countdown at once, rather than leaving it empty until the next tick.
    update(engine().nowMs());
}

std::string SimulatedAdNetwork::countdownText(Kind kind, double leftMs) {
    const std::string left = seconds(leftMs);
    return kind == Kind::Video ? "Reward in " + left + " s" : "Closes in " + left + " s";
}

bool SimulatedAdNetwork::buildAdAhead(const std::function<void(DisplayObject& ad)>& use) {
    // Given again after this many calls (ticks): sooner than a window lets an undrawn picture go.
    constexpr int kAgainAfter = 240;
    // The ad on screen too: its countdown's later texts must not be let go before they show.
    const bool showsInterstitial = shown_ && shownKind_ == Kind::Interstitial;
    const bool showsVideo = shown_ && shownKind_ == Kind::Video;
    // Bit 1 is the interstitial, 2 the video, 4 an ad on screen. The last makes showing count as a
    // change: a loaded interstitial gives 1, and 5 once shown.
    const int loaded = (interstitial_.loaded || showsInterstitial ? 1 : 0) |
                       (video_.loaded || showsVideo ? 2 : 0) | (shown_ ? 4 : 0);
    // The count rises only while the mask is unchanged, and also goes on after a finished pass,
    // which is what starts the next one.
    if (loaded != aheadOf_ || ++sinceAhead_ >= kAgainAfter) {
        aheadOf_ = loaded;
        nextAhead_ = 0;
        sinceAhead_ = 0;
    }
    // Each loaded ad's texts in turn, then every second its countdown shows; one text a call, the
    // others left blank, so that no frame makes more than one text's picture for it.
    size_t item = nextAhead_;
    for (Kind kind : {Kind::Interstitial, Kind::Video}) {
        if (!(loaded & (kind == Kind::Video ? 2 : 1))) continue;
        DisplayChanges::Unseen unseen;  // built, used and let go
        Built built = makeAd(kind);
        std::vector<TextField*> texts;
        // The countdown is left out: it starts blank and gets its texts by number below.
        forEachInTree(*built.ad, [&](DisplayObject& o) {
            if (o.text && &o != built.countdown) texts.push_back(&*o.text);
        });
        const double length = kind == Kind::Video ? settings_.videoMs : settings_.interstitialMs;
        const size_t countdowns = size_t(std::max(0.0, std::ceil(length / 1000)));
        if (item >= texts.size() + countdowns) {
            item -= texts.size() + countdowns;
            continue;
        }
        for (size_t i = 0; i < texts.size(); ++i)
            if (i != item) texts[i]->text.clear();
        // Past the fixed texts the item picks a second, counting up from 1: with 5 texts, item 7
        // gives 3000 ms, "Closes in 3 s" for the interstitial.
        if (item >= texts.size())
            built.countdown->setText(countdownText(kind, double(item - texts.size() + 1) * 1000));
        ++nextAhead_;
        use(*built.ad);
        return true;
    }
    return false;
}

// The shown state is cleared before the events are raised, so whatever answers them finds no ad on
// screen. The guard makes a second close harmless, with no repeated reward.
void SimulatedAdNetwork::close(bool watchedToEnd) {
    if (!shown_) return;
    overlay_.removeChild(shown_.get());
    shown_.reset();
    countdown_ = progress_ = nullptr;
    if (shownKind_ != Kind::Video) return;
    if (watchedToEnd) raise(AdEventInfo::reward(settings_.rewardType, settings_.rewardAmount));
    raise(AdEventInfo::closed());
}

}  // namespace tenring
