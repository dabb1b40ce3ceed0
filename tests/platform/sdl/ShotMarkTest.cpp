// Every hole can be seen: after one shot into a black ring and one into a white ring, at each
// weapon class and at the smallest holes of each, the window's picture shows a mark at least 6
// pixels across, in the scene and in the close-up, with a contrast of at least 3:1 against the
// ring around it. The picture before the shot gives the ring's own colour at the same pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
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
using test::luminance;
using test::named;
using test::Picture;

// The newest decal under an object (the last child named for the decal).
const DisplayObject* newestHole(const DisplayObject& parent) {
    const DisplayObject* last = nullptr;
    for (const auto& c : parent.children())
        if (c->name == "hole") last = c.get();
    return last;
}

// What changed around a point between two pictures: the box of the changed pixels near it, and the
// strongest contrast of a changed pixel against the colour the point had before.
struct Mark {
    int width = 0, height = 0;
    double contrast = 0;
    double ringLuminance = 0;
};

Mark measure(const Picture& before, const Picture& after, Point at) {
    Mark m;
    const int cx = int(std::floor(at.x)), cy = int(std::floor(at.y));
    if (cx < 5 || cy < 5 || cx + 5 >= before.w || cy + 5 >= before.h || before.w != after.w ||
        before.h != after.h)
        return m;
    const SDL_Color ring = before.at(cx, cy);
    m.ringLuminance = luminance(ring);
    // Within 5 pixels: the newest hole's ring lies farther out.
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = cy - 5; y <= cy + 5; ++y) {
        for (int x = cx - 5; x <= cx + 5; ++x) {
            const SDL_Color b = before.at(x, y), a = after.at(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 48) continue;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            m.contrast = std::max(m.contrast, contrast(a, ring));
        }
    }
    if (x1 >= 0) m.width = x1 - x0 + 1, m.height = y1 - y0 + 1;
    return m;
}

struct Case {
    const char* level;
    const char* ring;
    bool black;
    const char* select;  // the category's select screen, which ends the level's tasks
};

TEST(ShotMark, EveryHoleShowsAtLeastSixPixelsWithThreeToOneContrastOnBlackAndWhiteRings) {
    // The smallest holes of each class and the largest; "lev9"'s bullseye face is black in rings 3
    // and 4 and white in 1 and 2.
    const std::vector<Case> cases = {
        {"lev1", "bod8", true, "kateg1"},  {"lev1", "bod5", false, "kateg1"},
        {"lev9", "bod3", true, "kateg1"},  {"lev9", "bod1", false, "kateg1"},
        {"lev1b", "bod8", true, "kateg2"}, {"lev1b", "bod5", false, "kateg2"},
        {"lev9b", "bod8", true, "kateg2"}, {"lev9b", "bod5", false, "kateg2"},
        {"lev1d", "bod8", true, "kateg4"}, {"lev1d", "bod5", false, "kateg4"},
        {"lev9d", "bod8", true, "kateg4"}, {"lev9d", "bod5", false, "kateg4"},
    };
    test::ScratchFolder dir;
    std::ostringstream script;
    script << "tap play1\ntap welcome1\n";
    for (size_t i = 0; i < cases.size(); ++i) {
        script << "jump " << cases[i].level << "\naim-into mc_rangeScene.mc_in.t1." << cases[i].ring
               << "\nframes 2\nscreenshot before" << i
               << "\ntap Fbtn_mc.F_btn1\nframes 1\nwait 600\nscreenshot after" << i << "\njump "
               << cases[i].select << "\n";
    }
    const std::string file = (dir / "marks.txt").string();
    std::ofstream(file) << script.str();

    SdlScreenshot shots;
    // The scene is put back, for both pictures, where it stood before the shot and 40 units up and
    // left, so the hole lies clear of the sight in the same pixel of both.
    std::map<size_t, Point> sceneAt;
    struct Taken {
        Picture before, after;
        Point scene, closeUp;
    };
    std::map<size_t, Taken> taken;
    HeadlessOptions o;
    o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
    o.script = file;
    o.screenshot = [&](DisplayObject& stage, const std::string& tag, std::string& error) {
        const bool before = tag.rfind("before", 0) == 0;
        const size_t i = std::stoul(tag.substr(before ? 6 : 5));
        DisplayObject* scene = named(stage, "mc_rangeScene");
        DisplayObject* closeUp = named(stage, "mc_rangeScene2");
        if (!scene || !closeUp) {
            error = "no scene on " + tag;
            return false;
        }
        if (before) sceneAt[i] = {scene->x, scene->y};
        const Point was{scene->x, scene->y};
        scene->x = sceneAt[i].x - 40, scene->y = sceneAt[i].y - 40;
        // The ring lines and numbers are hidden in both pictures: the colour around the hole is
        // then its ring's, not a number's printed there.
        std::vector<DisplayObject*> marks;
        forEachInTree(stage, [&](DisplayObject& d) {
            if (d.name == "marks" && d.visible) marks.push_back(&d);
        });
        for (DisplayObject* d : marks) d->visible = false;
        const std::string png = (dir / (tag + ".png")).string();
        const bool ok = shots.capture(stage, png, error);
        if (!before) {
            const DisplayObject* inScene = newestHole(*scene);
            const DisplayObject* inCloseUp = newestHole(*closeUp);
            if (inScene && inCloseUp) {
                taken[i].scene = inScene->localToStage({0, 0});
                taken[i].closeUp = inCloseUp->localToStage({0, 0});
            }
        }
        scene->x = was.x, scene->y = was.y;
        for (DisplayObject* d : marks) d->visible = true;
        (before ? taken[i].before : taken[i].after) = test::loadPicture(png);
        return ok;
    };
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(o, out, err), 0) << err.str();
    ASSERT_EQ(taken.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Taken& t = taken[i];
        ASSERT_GT(t.after.w, 0) << cases[i].level;
        for (const auto& [where, at] : {std::pair{"scene", t.scene}, {"close-up", t.closeUp}}) {
            const Mark m = measure(t.before, t.after, at);
            const std::string what = std::string(cases[i].level) + " " + cases[i].ring + " " +
                                     where + " at " + std::to_string(at.x) + ", " +
                                     std::to_string(at.y);
            // The fixture holds: the ring is the dark or the light one.
            if (cases[i].black)
                EXPECT_LT(m.ringLuminance, 0.05) << what;
            else
                EXPECT_GT(m.ringLuminance, 0.5) << what;
            EXPECT_GE(m.width, 6) << what;
            EXPECT_GE(m.height, 6) << what;
            EXPECT_GE(m.contrast, 3.0) << what;
        }
    }
}

}  // namespace
}  // namespace tenring
