#include "engine/Focus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/TestTree.h"

namespace tenring {
namespace {

using test::addBox;
using Names = std::vector<std::string>;

// A screen of buttons under a layer (as the game's screens stand below the stage); every click
// and tap that reaches a button is written down as "name:event@x,y".
struct Screen {
    std::shared_ptr<DisplayObject> stage = std::make_shared<DisplayObject>("stage");
    std::shared_ptr<DisplayObject> above = std::make_shared<DisplayObject>("above");
    DisplayObject& layer = *stage->addChild(std::make_shared<DisplayObject>("screen"));
    InputDispatcher input{*stage};
    Focus focus{*stage, *above, input};
    Names seen;

    DisplayObject& button(const std::string& name, double x, double y, double w = 100,
                          double h = 60) {
        DisplayObject& b = addBox(layer, name, x, y, w, h);
        answer(b);
        return b;
    }
    void answer(DisplayObject& b) {
        for (PointerEvent e : {PointerEvent::Click, PointerEvent::Tap})
            b.handlers(e).add("h", [this, &b, e](const PointerInfo& i) {
                seen.push_back(b.name + ":" + pointerEventName(e) + "@" +
                               std::to_string(int(i.stageX)) + "," + std::to_string(int(i.stageY)));
            });
    }
    Names order() {
        Names out;
        for (DisplayObject* o : focus.controls(*stage)) out.push_back(screenPath(*o));
        return out;
    }
};

TEST(Focus, ControlsComeInReadingOrderAndOnlyWhereATapReachesThem) {
    Screen s;
    // Out of order in the tree: two rows, the second a little ragged.
    s.button("c", 500, 300);
    s.button("a", 100, 100);
    s.button("d", 100, 310);
    s.button("b", 400, 90);
    addBox(s.layer, "picture", 700, 100, 100, 60);  // answers nothing
    s.button("gone", 700, 300).visible = false;
    s.button("faded", 900, 300).alpha = 0;
    s.button("away", 3000, 100);
    s.button("inert", 900, 100).takesTaps = false;
    EXPECT_EQ(s.order(), (Names{"a", "b", "d", "c"}));

    // A lock over a whole button takes it off; one over its centre only leaves the rest, and the
    // focus taps there, where the hit test gives the point to the button.
    DisplayObject& e = s.button("e", 100, 500);
    DisplayObject& lock = addBox(s.layer, "lock", 100, 500, 100, 60);
    s.answer(lock);
    EXPECT_EQ(s.order(), (Names{"a", "b", "d", "c", "lock"}));
    lock.x = 130, lock.scaleX = 0.4;  // covers x 130..170 of the button's 100..200
    EXPECT_EQ(s.order(), (Names{"a", "b", "d", "c", "e", "lock"}));
    s.focus.settle(*s.stage, &e);
    ASSERT_EQ(s.focus.focused(), &e);
    const auto at = s.focus.reach(e);
    ASSERT_TRUE(at);
    EXPECT_FALSE(at->x >= 130 && at->x <= 170);
    EXPECT_TRUE(s.focus.activate());
    ASSERT_EQ(s.seen.size(), 2u);
    EXPECT_EQ(s.seen[0].substr(0, 8), "e:click@");
    EXPECT_EQ(s.seen[1].substr(0, 6), "e:tap@");

    // A child that answers a tap of its own keeps its points from its parent.
    DisplayObject& panel = s.button("panel", 1000, 600, 100, 60);
    DisplayObject& inner = addBox(panel, "close", 0, 0, 100, 60);
    s.answer(inner);
    const Names withPanel = s.order();
    EXPECT_EQ(std::count(withPanel.begin(), withPanel.end(), "panel"), 0);
    EXPECT_EQ(std::count(withPanel.begin(), withPanel.end(), "panel.close"), 1);
}

TEST(Focus, StartsOnTheMainActionStepsRoundAndStartsAgainWhenTheScopeChanges) {
    Screen s;
    DisplayObject& a = s.button("a", 100, 100);
    DisplayObject& b = s.button("b", 300, 100);
    DisplayObject& c = s.button("c", 500, 100);
    s.focus.settle(*s.stage, &b);
    EXPECT_EQ(s.focus.focused(), &b);
    s.focus.move(*s.stage, 1);
    EXPECT_EQ(s.focus.focused(), &c);
    s.focus.move(*s.stage, 1);
    EXPECT_EQ(s.focus.focused(), &a);
    s.focus.move(*s.stage, -1);
    EXPECT_EQ(s.focus.focused(), &c);
    s.focus.settle(*s.stage, &b);  // the same scope keeps the focus
    EXPECT_EQ(s.focus.focused(), &c);

    // A panel opens: the focus moves into it, on its first control when no start is given.
    DisplayObject& panel = *s.layer.addChild(std::make_shared<DisplayObject>("panel"));
    DisplayObject& ok = addBox(panel, "ok", 600, 400, 100, 60);
    s.answer(ok);
    s.focus.settle(panel, nullptr);
    EXPECT_EQ(s.focus.focused(), &ok);
    // Closed again: back on the screen's start. A start that cannot be reached is passed over.
    b.visible = false;
    s.focus.settle(*s.stage, &b);
    EXPECT_EQ(s.focus.focused(), &a);

    // The ring stands around the focus while shown, and hides with the mouse.
    s.focus.updateRing();
    const DisplayObject& ring = *s.above->child("focusRing");
    EXPECT_TRUE(ring.visible);
    EXPECT_LT(ring.stageBounds().x, 100);
    EXPECT_GT(ring.stageBounds().right(), 200);
    s.focus.setRingShown(false);
    EXPECT_FALSE(ring.visible);
}

}  // namespace
}  // namespace tenring
