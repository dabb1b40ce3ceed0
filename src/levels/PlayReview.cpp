#include "levels/PlayReview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "catalogue/LevelSpec.h"
#include "levels/BestPlays.h"
#include "levels/PageDraw.h"
#include "range/PlayTrack.h"
#include "range/Shot.h"
#include "range/ShotGroup.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

using namespace page;

// The face on the page: its centre and the stage units of one face unit.
constexpr Point kFaceAt{350, 372};
constexpr double kFaceScale = 2.0;
constexpr double kCard = 125;  // half the card's side, in face units
// The face's bands as the targets draw them: light from 1 to 6, dark from 7 to 9, the 10 red.
constexpr Color kLight{243, 230, 200, 255};
constexpr Color kDark{43, 26, 20, 255};
constexpr Color kTen{217, 72, 42, 255};
constexpr Color kCardColour{239, 224, 191, 255};
constexpr Color kGroupLine{64, 200, 255, 255};

// The column of figures right of the face.
constexpr double kColumnX = 680, kColumnW = 610;
// Where the map of a range without a face goes.
constexpr Rect kMap{60, 110, 580, 510};

std::string valueText(int value, bool paper) {
    if (value == PlayShot::kMissed) return "MISS";
    if (paper) return std::to_string(value);
    return value > 0 ? "HIT" : "STAND";
}

void drawFace(DisplayObject& page) {
    DisplayObject& face = addShapes(page, "face");
    face.x = kFaceAt.x, face.y = kFaceAt.y;
    face.scaleX = face.scaleY = kFaceScale;
    face.shapes.push_back(roundRect({-kCard, -kCard, 2 * kCard, 2 * kCard}, 4, kCardColour));
    for (int n = 1; n <= 10; ++n) {
        const double r = (11 - n) * range::kUnitsPerRing;
        face.shapes.push_back(circle({0, 0}, r, n == 10 ? kTen : n >= 7 ? kDark : kLight));
    }
    for (int n = 1; n <= 9; ++n) {
        const double r = (11 - n) * range::kUnitsPerRing;
        const Color c = n >= 7 ? Color{243, 230, 200, 176} : Color{43, 26, 20, 192};
        face.shapes.push_back(ring({0, 0}, r + 0.25, r - 0.25, c));
    }
    // The ring numbers along the horizontal, as a printed face has them.
    for (int n = 1; n <= 9; ++n) {
        const double mid = (10.5 - n) * range::kUnitsPerRing * kFaceScale;
        addText(page, std::to_string(n), {kFaceAt.x + mid - 10, kFaceAt.y - 9, 20, 18}, 13,
                n >= 7 ? Color{243, 230, 200, 220} : Color{43, 26, 20, 220}, TextAlign::Centre);
    }
}

// A numbered marker: a bright disc edged dark, its number on it.
void drawMarker(DisplayObject& page, Point at, int number, bool missed) {
    DisplayObject& m = addShapes(page, "shot" + std::to_string(number));
    m.x = at.x, m.y = at.y;
    m.shapes = {circle({0, 0}, 13, Color{26, 15, 28, 230}),
                circle({0, 0}, 11, missed ? Color{150, 140, 140, 255} : kGold)};
    TextField t;
    t.text = std::to_string(number);
    t.size = 14;
    t.bold = true;
    t.align = TextAlign::Centre;
    t.color = Color{26, 15, 28, 255};
    t.x = -13, t.y = -13, t.w = 26, t.h = 26;
    m.text = t;
}

Point onPage(Point face) {
    // Shots off the card are drawn at the card's edge, where they left it.
    const double lim = kCard + 8;
    return {kFaceAt.x + std::clamp(face.x, -lim, lim) * kFaceScale,
            kFaceAt.y + std::clamp(face.y, -lim, lim) * kFaceScale};
}

void drawGroup(DisplayObject& page, const PlayRecord& play, const range::GroupFigures& g) {
    DisplayObject& lines = addShapes(page, "group");
    // The extreme spread: the two holes farthest apart.
    std::vector<Point> holes;
    for (const PlayShot& s : play.shots)
        if (s.value != PlayShot::kMissed) holes.push_back(s.at);
    Point a, b;
    double widest = -1;
    for (size_t i = 0; i < holes.size(); ++i)
        for (size_t j = i + 1; j < holes.size(); ++j) {
            const double d = std::hypot(holes[i].x - holes[j].x, holes[i].y - holes[j].y);
            if (d > widest) widest = d, a = holes[i], b = holes[j];
        }
    if (widest > 0) lines.shapes.push_back(line(onPage(a), onPage(b), 2, kGroupLine));
    // The mean radius around the group's centre, and the centre itself.
    const Point c = onPage(g.centre);
    const double r = g.meanRadius * kFaceScale;
    if (r > 1.5) lines.shapes.push_back(ring(c, r + 1, r - 1, kGroupLine));
    lines.shapes.push_back(line({c.x - 12, c.y}, {c.x + 12, c.y}, 3, kGroupLine));
    lines.shapes.push_back(line({c.x, c.y - 12}, {c.x, c.y + 12}, 3, kGroupLine));
}

// The shots' values in order, five to a row.
void listShots(DisplayObject& page, const PlayRecord& play, bool paper, double top) {
    for (size_t i = 0; i < play.shots.size(); ++i) {
        const double x = kColumnX + double(i % 5) * 120, y = top + double(i / 5) * 40;
        const std::string text =
            std::to_string(i + 1) + ":  " + valueText(play.shots[i].value, paper);
        addText(page, text, {x, y, 116, 34}, 22, i % 2 ? kInk : kGold, TextAlign::Left, true);
    }
}

void paperFigures(DisplayObject& page, const PlayRecord& play) {
    drawFace(page);
    const std::optional<range::GroupFigures> g = range::groupOf(play);
    if (g) drawGroup(page, play, *g);
    for (size_t i = 0; i < play.shots.size(); ++i)
        drawMarker(page, onPage(play.shots[i].at), int(i + 1),
                   play.shots[i].value == PlayShot::kMissed);
    double y = 110;
    addText(page, std::to_string(play.score) + " POINTS  ·  " + clockText(play.timeMs),
            {kColumnX, y, kColumnW, 44}, 34, kGold, TextAlign::Left, true);
    y += 56;
    listShots(page, play, true, y);
    y += 40 * double((play.shots.size() + 4) / 5) + 18;
    if (!g) {
        addText(page, "No holes on the card to measure.", {kColumnX, y, kColumnW, 34}, 24);
        return;
    }
    const std::pair<const char*, std::string> rows[] = {
        {"Extreme spread", range::ringsAndMillimetres(g->extremeSpread)},
        {"Mean radius", range::ringsAndMillimetres(g->meanRadius)},
        {"Centre off the 10", range::ringsAndMillimetres(g->offset)},
    };
    for (const auto& [label, value] : rows) {
        addText(page, label, {kColumnX, y, 250, 36}, 24, kDim);
        addText(page, value, {kColumnX + 250, y, kColumnW - 250, 36}, 24, kInk, TextAlign::Left,
                true);
        y += 42;
    }
    // The advice in two lines, where it says where the group sits and what to do.
    const std::string advice = range::groupAdvice(*g);
    const size_t colon = advice.find(':');
    addText(page, advice.substr(0, colon + 1), {kColumnX, y + 8, kColumnW, 34}, 24, kGold,
            TextAlign::Left, true);
    if (colon != std::string::npos)
        addText(page, advice.substr(colon + 2), {kColumnX, y + 42, kColumnW, 34}, 24, kGold,
                TextAlign::Left, true);
    addText(page, "Millimetres on the ISSF 25 m precision pistol face.",
            {kColumnX, 650, kColumnW, 28}, 18, kDim);
}

// A range without a face: where the shots went on the scene, and the time.
void sceneFigures(DisplayObject& page, const PlayRecord& play) {
    // The map shows the shots with a margin round them.
    BoundsBuilder bb;
    for (const PlayShot& s : play.shots) bb.add(s.at);
    Rect area = bb.any() ? bb.rect() : Rect{0, 0, 400, 300};
    constexpr double kMargin = 60;
    area = {area.x - kMargin, area.y - kMargin, std::max(area.w, 280.0) + 2 * kMargin,
            std::max(area.h, 200.0) + 2 * kMargin};
    const double k = std::min(kMap.w / area.w, kMap.h / area.h);
    const Point o{kMap.x + (kMap.w - area.w * k) / 2, kMap.y + (kMap.h - area.h * k) / 2};
    const auto onMap = [&](Point p) {
        return Point{o.x + (p.x - area.x) * k, o.y + (p.y - area.y) * k};
    };
    DisplayObject& map = addShapes(page, "map");
    map.shapes = {roundRect({o.x, o.y, area.w * k, area.h * k}, 10, Color{58, 40, 46, 255},
                            Stroke{kEdge, 2})};
    int hits = 0;
    for (size_t i = 0; i < play.shots.size(); ++i) {
        const PlayShot& s = play.shots[i];
        if (s.value > 0) ++hits;
        drawMarker(page, onMap(s.at), int(i + 1), s.value != 1);
    }
    double y = 110;
    addText(page, "TIME  " + clockText(play.timeMs), {kColumnX, y, kColumnW, 44}, 34, kGold,
            TextAlign::Left, true);
    y += 56;
    addText(page,
            std::to_string(hits) + (hits == 1 ? " target down with " : " targets down with ") +
                std::to_string(play.shots.size()) + (play.shots.size() == 1 ? " shot" : " shots"),
            {kColumnX, y, kColumnW, 36}, 26);
    listShots(page, play, false, y + 56);
}

void openReview(GameRoot& root) {
    DisplayObject& panel = root.obj("finish1");
    if (!root.lastPlay || !panel.parent() || root.find(kReviewPage)) return;
    std::shared_ptr<DisplayObject> page = root.layouts.makeSymbol("ReviewPage", &root.engine);
    page->name = kReviewPage;
    const PlayRecord& play = *root.lastPlay;
    const LevelSpec* level = findLevel(play.level);
    if (DisplayObject* t = page->child("title"); t && level) t->setText(levelTitle(*level));
    if (level && isPaperTarget(*level))
        paperFigures(*page, play);
    else
        sceneFigures(*page, play);
    // Over everything the level shows, the finish panel included.
    panel.parent()->addChild(page);
    root.wire(std::string(kReviewPage) + ".back", PointerEvent::Click, "reviewBackClick");
}

}  // namespace

std::string levelTitle(const LevelSpec& level) {
    static const char* const kNames[] = {"", "PISTOL", "RIFLE", "MAGNUM", "BONUS"};
    const int c = std::clamp(level.category, 0, 4);
    return std::string(kNames[c]) + " " + std::to_string(level.number);
}

void finishPlay(GameRoot& root, int score) {
    keepIfBest(root, score);
    range::endPlay(root, score);
    addWatchFinishButton(root);
    DisplayObject* panel = root.find("finish1");
    DisplayObject* button = root.find("finish1.menuF1");
    if (!root.lastPlay || !panel || !button || panel->child("review")) return;
    std::shared_ptr<DisplayObject> review = root.layouts.makeSymbol("ReviewButton", &root.engine);
    review->name = "review";
    // Right of the panel's own button, on the panel's free floor.
    review->x = button->x + 275;
    review->y = button->y;
    panel->addChild(review);
    root.wire(kReviewButton, PointerEvent::Click, "reviewClick");
}

void definePlayReview(GameRoot& root) {
    root.defineHandler("reviewClick", [&root](const PointerInfo&) { openReview(root); });
    root.defineHandler("reviewBackClick", [&root](const PointerInfo&) {
        DisplayObject* page = root.find(kReviewPage);
        if (page && page->parent()) page->parent()->removeChild(page);
    });
}

}  // namespace tenring
