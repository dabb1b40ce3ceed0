// Each resolved shot of a paper level shows its value where it landed (its points, "0" on the card
// outside the scoring rings, "MISS" off the card) and rings its hole until the next shot, drawn
// over the scene and the close-up without being one of their children.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/ScratchFolder.h"
#include "../support/TestTree.h"
#include "automation/HeadlessRun.h"
#include "engine/DisplayObject.h"

namespace tenring {
namespace {

using test::named;

struct Seen {
    std::vector<std::string> values;  // the values still showing, oldest first
    int marks = 0;                    // rings of a newest hole in the scene
    Point mark, hole;                 // the scene's ring and its newest hole
    size_t sceneChildren = 0;
    bool closeUpMarked = false;
};

TEST(ShotReadout, EachShotShowsItsValueAndTheNewestHoleIsRingedUntilTheNext) {
    // lev3 scores rings 8 to 10 only: a shot in ring 7 is on the card and scores nothing.
    struct Shot {
        const char* level;  // jumped to first when set
        const char* aim;    // a path shot into, or an `aim` line to fire from
        std::vector<std::string> values;
        bool marked;
    };
    const std::vector<Shot> shots = {
        {"lev1", "mc_rangeScene.mc_in.t1.bod8", {"8"}, true},
        {nullptr, "mc_rangeScene.mc_in.t1.bod3", {"8", "3"}, true},
        {nullptr, "mc_rangeScene.mc_in.t1.bod0", {"8", "3", "0"}, true},
        {nullptr, "aim 300 300", {"8", "3", "0", "MISS"}, false},
        {nullptr, "mc_rangeScene.mc_in.t1.bod10", {"8", "3", "0", "MISS", "10"}, true},
        {"lev3", "mc_rangeScene.mc_in.t1.bod7", {"0"}, true},
        {nullptr, "mc_rangeScene.mc_in.t1.bod9", {"0", "9"}, true},
    };
    test::ScratchFolder dir;
    std::ostringstream script;
    script << "tap play1\ntap welcome1\n";
    for (size_t i = 0; i < shots.size(); ++i) {
        // The select screen between two levels ends the first one's tasks.
        if (shots[i].level) script << "jump kateg1\njump " << shots[i].level << "\n";
        const std::string aim = shots[i].aim;
        if (aim.rfind("aim ", 0) == 0)
            script << aim << "\ntap Fbtn_mc.F_btn1\nframes 1\n";
        else
            script << "shoot " << aim << "\n";
        script << "screenshot " << i << "\n";
    }
    // Long after the last shot its value has faded out; the hole stays ringed.
    script << "wait 1500\nscreenshot late\n";
    const std::string file = (dir / "values.txt").string();
    std::ofstream(file) << script.str();

    std::map<std::string, Seen> seen;
    HeadlessOptions o;
    o.layouts = std::string(TENRING_ASSET_DIR) + "/layouts";
    o.script = file;
    o.screenshot = [&](DisplayObject& stage, const std::string& tag, std::string&) {
        Seen& s = seen[tag];
        DisplayObject* scene = named(stage, "mc_rangeScene");
        DisplayObject* closeUp = named(stage, "mc_rangeScene2");
        if (!scene || !closeUp) return true;
        s.sceneChildren = scene->children().size();
        for (const auto& c : scene->children())
            if (c->name == "hole") s.hole = {c->x, c->y};
        if (!scene->adornment) return true;
        for (const auto& c : scene->adornment->children()) {
            if (c->name == "shotValue" && c->alpha > 0 && c->text)
                s.values.push_back(c->text->text);
            if (c->name == "newestHole") ++s.marks, s.mark = {c->x, c->y};
        }
        s.closeUpMarked = closeUp->adornment && closeUp->adornment->child("newestHole");
        return true;
    };
    std::ostringstream out, err;
    ASSERT_EQ(runHeadless(o, out, err), 0) << err.str();

    for (size_t i = 0; i < shots.size(); ++i) {
        const Seen& s = seen[std::to_string(i)];
        // A value lasts under a second; the shots of one script follow each other within frames.
        EXPECT_EQ(s.values, shots[i].values) << "shot " << i;
        EXPECT_EQ(s.marks, shots[i].marked ? 1 : 0) << "shot " << i;
        EXPECT_EQ(s.closeUpMarked, shots[i].marked) << "shot " << i;
        if (shots[i].marked) {
            EXPECT_DOUBLE_EQ(s.mark.x, s.hole.x) << "shot " << i;
            EXPECT_DOUBLE_EQ(s.mark.y, s.hole.y) << "shot " << i;
        }
    }
    const Seen& late = seen["late"];
    EXPECT_TRUE(late.values.empty());
    EXPECT_EQ(late.marks, 1);
    // The readout is no child of the scene: a hole adds one child, a value or a ring none.
    EXPECT_EQ(seen["6"].sceneChildren, seen["5"].sceneChildren + 1);
    EXPECT_EQ(late.sceneChildren, seen["6"].sceneChildren);
}

}  // namespace
}  // namespace tenring
