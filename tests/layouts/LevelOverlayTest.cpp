// The announcements of a scored level keep clear of each other and of the level's title: the medal
// message, over every frame of each of its three sequences, and the "10!" burst, over every frame
// of either burst, never cover each other, the level's title plate or its ring hint (the scored
// bonus level has the message and the title only).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "../support/TestTree.h"
#include "automation/HeadlessRun.h"
#include "engine/DisplayObject.h"
#include "engine/Timeline.h"

namespace tenring {
namespace {

using test::named;

std::string describe(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.1f, %.1f, %.1f x %.1f]", r.x, r.y, r.w, r.h);
    return buf;
}

// The stage boxes an animation's shown pieces cover over all its frames, one per frame shown.
std::vector<Rect> framesDrawn(DisplayObject& animation) {
    std::vector<Rect> out;
    Timeline& t = *animation.timeline;
    for (int f = 1; f <= t.totalFrames(); ++f) {
        t.gotoAndStop(f);
        if (t.currentFrame() != f) continue;  // a frame that jumps away shows nothing of its own
        BoundsBuilder bb;
        for (const auto& piece : animation.children())
            if (piece->visible && piece->alpha > 0) bb.add(piece->stageBounds());
        if (bb.any()) out.push_back(bb.rect());
    }
    t.gotoAndStop(1);
    return out;
}

TEST(LevelOverlay, TheMedalMessageAndTheTenBurstCoverNeitherEachOtherNorTheLevelTitle) {
    std::vector<std::string> levels;
    for (const char* suffix : {"", "b", "d"})
        for (int k : {1, 2, 3, 4, 6, 7, 8, 9}) levels.push_back("lev" + std::to_string(k) + suffix);
    levels.push_back("lev2e");
    test::ScratchFolder dir;
    std::ostringstream script;
    script << "tap play1\ntap welcome1\n";
    for (const std::string& l : levels)
        script << "jump " << l << "\nframes 2\nscreenshot " << l << "\n";
    const std::string file = (dir / "overlay.txt").string();
    std::ofstream(file) << script.str();
    HeadlessOptions o;
    o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
    o.script = file;
    int seen = 0;
    o.screenshot = [&](DisplayObject& stage, const std::string& tag, std::string& error) {
        DisplayObject* medal = named(stage, "medalNotif1");
        if (!medal || !medal->timeline) {
            error = "no medal message on " + tag;
            return false;
        }
        ++seen;
        struct Piece {
            std::string what;
            std::vector<Rect> boxes;
        };
        std::vector<Piece> pieces = {{"the medal message", framesDrawn(*medal)}};
        EXPECT_FALSE(pieces[0].boxes.empty()) << tag;
        for (const char* burst : {"hitNotif2", "hitNotif3"})
            if (DisplayObject* b = named(stage, burst); b && b->timeline)
                pieces.push_back({burst, framesDrawn(*b)});
        for (const char* title : {"levelPlate", "ringHint"})
            if (DisplayObject* t = named(stage, title))
                pieces.push_back({title, {t->stageBounds()}});
        EXPECT_EQ(pieces.size(), tag == "lev2e" ? 2u : 5u) << tag;
        // The two bursts stand in one place: a level plays one of them.
        auto bursts = [](const Piece& p) { return p.what.rfind("hitNotif", 0) == 0; };
        for (size_t i = 0; i < pieces.size(); ++i)
            for (size_t k = i + 1; k < pieces.size(); ++k) {
                if (bursts(pieces[i]) && bursts(pieces[k])) continue;
                for (const Rect& p : pieces[i].boxes)
                    for (const Rect& q : pieces[k].boxes)
                        EXPECT_FALSE(p.overlaps(q))
                            << tag << ": " << pieces[i].what << " at " << describe(p) << " covers "
                            << pieces[k].what << " at " << describe(q);
            }
        return true;
    };
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(o, out, err), 0) << err.str();
    EXPECT_EQ(seen, int(levels.size()));
}

}  // namespace
}  // namespace tenring
