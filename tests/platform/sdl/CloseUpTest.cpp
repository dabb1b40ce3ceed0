// The close-up is drawn at its own size on the screen, not as a shrunken picture of the scene:
// each fine ring line of its face reads in the window's picture as one unbroken circle, in play
// and once it has moved into the finish panel, at each weapon class. A line thinner than a pixel
// drawn pixel by pixel breaks into dashes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/Picture.h"
#include "../../support/ScratchFolder.h"
#include "../../support/TestTree.h"
#include "automation/HeadlessRun.h"
#include "engine/DisplayObject.h"
#include "platform/sdl/SdlScreenshot.h"

namespace tenring {
namespace {

using test::contrast;
using test::named;
using test::Picture;

struct Case {
    const char* level;
    bool finished;       // ten shots fired and the finish panel shown
    const char* select;  // the category's select screen, which ends the level's tasks
};

// What one ring line looked like: the angles (whole degrees) at which no pixel across it stands
// out from the paper beside it.
struct Line {
    double radius = 0;  // on the screen
    std::vector<int> broken;
};

SDL_Color sample(const Picture& p, Point at) {
    const int x = std::clamp(int(std::floor(at.x)), 0, p.w - 1);
    const int y = std::clamp(int(std::floor(at.y)), 0, p.h - 1);
    return p.at(x, y);
}

// Every thin ring line of the face that lies wholly inside the lens and between two bands of one
// colour, looked at around its whole circle.
std::vector<Line> ringLines(const Picture& p, const DisplayObject& marks,
                            const DisplayObject& lens) {
    std::vector<Line> out;
    const Matrix m = marks.stageMatrix();
    const double scale = std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    const Rect lensBox = lens.stageBounds();
    const Point lensCentre = lensBox.centre();
    for (const Shape& s : marks.shapes) {
        if (s.kind != ShapeKind::Ring || s.r - s.r2 >= 1) continue;
        const Point c = m.apply(Point{s.x, s.y});
        const double r = (s.r + s.r2) / 2 * scale;
        if (std::hypot(c.x - lensCentre.x, c.y - lensCentre.y) + r + 6 > lensBox.w / 2) continue;
        auto at = [&](int deg, double radius) {
            const double a = deg * kPi / 180;
            return sample(p, {c.x + radius * std::cos(a), c.y + radius * std::sin(a)});
        };
        // A line on the edge between two colours is the edge's, not a line of its own.
        if (contrast(at(45, r + 3), at(45, r - 3)) > 1.25) continue;
        Line line{r, {}};
        for (int deg = 0; deg < 360; ++deg) {
            const SDL_Color paper = at(deg, r + 3);
            double strongest = 1;
            for (double d = -1.5; d <= 1.5; d += 0.25)
                strongest = std::max(strongest, contrast(at(deg, r + d), paper));
            if (strongest < 1.5) line.broken.push_back(deg);
        }
        out.push_back(line);
    }
    return out;
}

TEST(CloseUp, EveryRingLineOfTheFaceIsUnbrokenInPlayAndOnTheFinishPanel) {
    const std::vector<Case> cases = {
        {"lev1", false, "kateg1"},  {"lev1", true, "kateg1"},  {"lev1b", false, "kateg2"},
        {"lev1d", false, "kateg4"}, {"lev1d", true, "kateg4"},
    };
    test::ScratchFolder dir;
    std::ostringstream script;
    script << "tap play1\ntap welcome1\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        script << "jump " << cases[i].level << "\nframes 2\n";
        if (cases[i].finished)
            for (int shot = 0; shot < 10; ++shot)
                script << "shoot mc_rangeScene.mc_in.t1.bod10\nframes 2\n";
        script << "frames 40\nscreenshot " << i << "\njump " << cases[i].select << "\n";
    }
    const std::string file = (dir / "closeup.txt").string();
    std::ofstream(file) << script.str();

    SdlScreenshot shots;
    std::vector<std::vector<Line>> seen(cases.size());
    std::vector<bool> inPanel(cases.size(), false);
    HeadlessOptions o;
    o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
    o.script = file;
    o.screenshot = [&](DisplayObject& stage, const std::string& tag, std::string& error) {
        const size_t i = std::stoul(tag);
        DisplayObject* closeUp = named(stage, "mc_rangeScene2");
        DisplayObject* lens = named(stage, "targetmask1");
        DisplayObject* marks = closeUp ? closeUp->find("mc_in.t1.marks") : nullptr;
        DisplayObject* panel = named(stage, "finish1");
        DisplayObject* frame = panel ? panel->child("frame") : nullptr;
        if (!marks || !lens || !frame) {
            error = "no close-up on " + tag;
            return false;
        }
        inPanel[i] = frame->stageBounds().contains(lens->stageBounds().centre());
        // The ring numbers are hidden: the paper beside a line is then the band's own colour.
        for (const auto& c : marks->children()) c->visible = false;
        const std::string png = (dir / (tag + ".png")).string();
        const bool ok = shots.capture(stage, png, error);
        for (const auto& c : marks->children()) c->visible = true;
        seen[i] = ringLines(test::loadPicture(png), *marks, *lens);
        return ok;
    };
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(o, out, err), 0) << err.str();
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string what =
            std::string(cases[i].level) + (cases[i].finished ? " on the finish panel" : " in play");
        // The fixture holds: the close-up is where the case says, and shows lines to look at.
        EXPECT_EQ(inPanel[i], cases[i].finished) << what;
        EXPECT_GE(seen[i].size(), 5u) << what;
        for (const Line& line : seen[i])
            EXPECT_TRUE(line.broken.empty())
                << what << ": the line " << line.radius << " px from the centre is broken at "
                << line.broken.size() << " of 360 degrees, first at " << line.broken.front();
    }
}

}  // namespace
}  // namespace tenring
