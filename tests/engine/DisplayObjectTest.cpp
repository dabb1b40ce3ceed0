/*
 * Checks the geometry and bookkeeping of the display tree: finding children by path, bounds,
 * sizes, hit tests, whether an object can be seen, and the count of changes. Most tests hang a few
 * boxes under a stage object, set position, scale or rotation directly, and compare with figures
 * worked out by hand. A child's place on the stage comes from its own transform followed by those
 * of its ancestors, and bounds and hit tests both rest on that.
 */
#include "engine/DisplayObject.h"

#include <gtest/gtest.h>

#include <functional>

#include "../support/TestTree.h"

namespace tenring {
namespace {

using test::addBox;
using test::box;

// Allows a tiny difference because turning by an angle goes through sines and cosines, which do
// not give exact results.
void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.w, w, 1e-9);
    EXPECT_NEAR(r.h, h, 1e-9);
}

TEST(DisplayTree, DottedPathsFindNestedChildrenAndNothingElse) {
    DisplayObject stage("stage");
    auto& finish = addBox(stage, "finish1", 0, 0, 10, 10);
    auto& menu = addBox(finish, "menuF1", 0, 0, 5, 5);
    auto& label = addBox(menu, "label", 0, 0, 1, 1);
    EXPECT_EQ(stage.find("finish1"), &finish);
    EXPECT_EQ(stage.find("finish1.menuF1"), &menu);
    EXPECT_EQ(stage.find("finish1.menuF1.label"), &label);
    EXPECT_EQ(stage.find("menuF1"), nullptr);  // only direct children by the first name
    EXPECT_EQ(stage.find("finish1.nothing"), nullptr);
    EXPECT_EQ(stage.find("finish1.menuF1.label.deeper"), nullptr);
    // An empty name between two dots matches no child; it is not skipped.
    EXPECT_EQ(stage.find("finish1..menuF1"), nullptr);
}

TEST(DisplayTree, AddingAChildElsewhereMovesIt) {
    DisplayObject a("a"), b("b");
    auto c = box("c", 0, 0, 1, 1);
    a.addChild(c);
    // A child has one parent at a time, so adding it to b must also take it out of a.
    b.addChild(c);
    EXPECT_EQ(a.child("c"), nullptr);
    EXPECT_EQ(b.child("c"), c.get());
    EXPECT_EQ(c->parent(), &b);
}

TEST(DisplayTree, StageBoundsFollowPositionScaleAndRotationOfEveryAncestor) {
    DisplayObject stage("stage");
    auto& outer = addBox(stage, "outer", 100, 50, 0, 0);
    // Leaves inner as the only thing drawn, so the bounds of outer on the stage must equal those
    // of inner.
    outer.shapes.clear();
    outer.scaleX = 2;
    outer.scaleY = 3;
    auto& inner = addBox(outer, "inner", 10, 10, 20, 10);
    // The offset is scaled before the parent's position is added: x is 100 + 10 * 2 = 120 and y is
    // 50 + 10 * 3 = 80. The size 20 x 10 becomes 40 x 30.
    expectRect(inner.stageBounds(), 120, 80, 40, 30);
    expectRect(outer.stageBounds(), 120, 80, 40, 30);
    // Content bounds are in the object's own coordinates, before its scale and position apply.
    expectRect(outer.contentBounds(), 10, 10, 20, 10);

    inner.rotation = 90;  // (0,0)-(20,10) turns to (-10,0)-(0,20) around inner's origin
    // Inside outer the turned box spans x 0 to 10 and y 10 to 30. Scaled by 2 and 3 and moved by
    // (100, 50), that is x 100 to 120 and y 80 to 140.
    expectRect(inner.stageBounds(), 100, 80, 20, 60);
}

TEST(DisplayTree, BoundsLeaveOutInvisibleChildrenAndMasks) {
    DisplayObject stage("stage");
    auto& holder = addBox(stage, "holder", 0, 0, 10, 10);
    auto& hidden = addBox(holder, "hidden", 500, 500, 10, 10);
    hidden.visible = false;
    // The mask is an ordinary child as well. If it counted, the bounds would start at -100, and
    // with the hidden child they would reach 510.
    auto mask = holder.addChild(box("mask", -100, -100, 400, 400));
    holder.setMask(mask);
    expectRect(holder.contentBounds(), 0, 0, 10, 10);
    EXPECT_EQ(holder.mask(), mask.get());
}

TEST(DisplayTree, AnObjectWithNothingDrawnHasItsOriginAsStageBounds) {
    DisplayObject stage("stage");
    auto& parent = addBox(stage, "parent", 30, 40, 0, 0);
    parent.shapes.clear();
    auto& empty = *parent.addChild(std::make_shared<DisplayObject>("empty"));
    empty.x = 5;
    // The origin still goes through the parents: 30 + 5 = 35 across and 40 down, with no size.
    expectRect(empty.stageBounds(), 35, 40, 0, 0);
    EXPECT_EQ(empty.width(), 0);
}

TEST(DisplayTree, SettingWidthOrHeightScalesTheObject) {
    DisplayObject stage("stage");
    auto& o = addBox(stage, "o", 0, 0, 100, 40);
    addBox(o, "tail", 100, 0, 50, 80);  // children count: content is 150 x 80
    EXPECT_DOUBLE_EQ(o.width(), 150);
    EXPECT_DOUBLE_EQ(o.height(), 80);
    // The scale is the wanted width over the content's width: 300 / 150 = 2.
    o.setWidth(300);
    EXPECT_DOUBLE_EQ(o.scaleX, 2);
    EXPECT_DOUBLE_EQ(o.width(), 300);
    EXPECT_DOUBLE_EQ(o.height(), 80);  // height keeps its scale
    o.setHeight(40);
    EXPECT_DOUBLE_EQ(o.scaleY, 0.5);
    EXPECT_DOUBLE_EQ(o.height(), 40);
    o.setWidth(0);
    EXPECT_DOUBLE_EQ(o.width(), 0);
    // At scale 0 the current width is 0, so a scale worked out from it would divide by zero. The
    // content is still 150 wide, which gives 75 / 150 = 0.5.
    o.setWidth(75);  // back from zero: the scale comes from the content, not the old scale
    EXPECT_DOUBLE_EQ(o.width(), 75);

    DisplayObject empty("empty");
    empty.setWidth(50);  // nothing drawn: nothing to scale
    EXPECT_DOUBLE_EQ(empty.scaleX, 1);
}

TEST(DisplayTree, HitTestPointUsesTheTurnedAndScaledShape) {
    DisplayObject stage("stage");
    auto& bar = addBox(stage, "bar", 200, 100, 100, 20);  // a long thin bar
    // The bar turns around its origin at (200, 100), its top left corner, not around its middle.
    // At 180 degrees it therefore covers x 100 to 200 and y 80 to 100, which takes in (150, 90).
    struct Case {
        double rotation, scaleX;
        Point p;
        bool hit;
    } cases[] = {
        {0, 1, {250, 110}, true},
        {0, 1, {210, 150}, false},
        {90, 1, {190, 150}, true},   // now hangs down from (200,100), to the left of x = 200
        {90, 1, {250, 110}, false},  // where it lay before turning
        {90, 1, {210, 150}, false},
        {180, 1, {150, 90}, true},
        {0, 2, {390, 110}, true},  // scaled to 200 long
        {0, 2, {410, 110}, false},
        {45, 1, {200 + 40 * 0.70711, 100 + 60 * 0.70711}, true},  // 50 along, 10 across
        {45, 1, {250, 100}, false},
    };
    for (const auto& c : cases) {
        // The same bar serves all cases, so both values are set each time and nothing carries over
        // from the case before.
        bar.rotation = c.rotation;
        bar.scaleX = c.scaleX;
        EXPECT_EQ(bar.hitTestPoint(c.p), c.hit) << "rotation " << c.rotation << " scale "
                                                << c.scaleX << " at " << c.p.x << "," << c.p.y;
    }
}

TEST(DisplayTree, HitTestPointCoversVisibleChildrenButNotHiddenOnesOrMasks) {
    DisplayObject stage("stage");
    auto& target = addBox(stage, "target", 100, 100, 10, 10);
    // Child positions are relative to the target at (100, 100): the ring covers x 150 to 160 and
    // the hidden box x 200 to 210, both clear of the target's own box.
    auto& ring = addBox(target, "ring", 50, 0, 10, 10);
    auto& hidden = addBox(target, "hidden", 100, 0, 10, 10);
    hidden.visible = false;
    auto mask = target.addChild(box("mask", 0, 0, 5, 5));
    target.setMask(mask);
    EXPECT_TRUE(target.hitTestPoint({155, 105}));   // on the child
    EXPECT_FALSE(target.hitTestPoint({205, 105}));  // on the hidden child
    EXPECT_TRUE(target.hitTestPoint({108, 108}));   // outside the mask: masks do not clip hits
    ring.visible = false;
    EXPECT_FALSE(target.hitTestPoint({155, 105}));
    // Hiding the object itself ends all hits, even on its own box.
    target.visible = false;
    EXPECT_FALSE(target.hitTestPoint({105, 105}));
}

// A plate tweened down to no height, or a panel scaled to nothing, has no area left to hit.
TEST(DisplayTree, AnObjectScaledToNothingIsHitNowhere) {
    DisplayObject stage("stage");
    auto& plate = addBox(stage, "plate", 400, 300, 0, 0);
    // The place around the origin matters. A scale of 0 cannot be undone, and code that turned
    // every stage point into (0, 0) would find it inside this shape and report a hit everywhere.
    plate.shapes.push_back(test::rectShape(-50, -50, 100, 100));  // around its own origin
    auto& holder = addBox(stage, "holder", 100, 100, 0, 0);
    holder.shapes.clear();
    auto& inner = addBox(holder, "inner", 0, 0, 0, 0);
    inner.shapes.push_back(test::rectShape(-10, -10, 20, 20));
    // Both are hit at full size, so the misses below can only come from the scales set to 0.
    ASSERT_TRUE(plate.hitTestPoint({400, 300}));
    ASSERT_TRUE(holder.hitTestPoint({100, 100}));
    plate.scaleY = 0;
    // Here the child is flattened while the holder keeps its scale, so the search through children
    // must cope with it too.
    inner.scaleX = 0;
    for (Point p : {Point{400, 300}, Point{10, 10}, Point{1000, 700}, Point{100, 100}}) {
        EXPECT_FALSE(plate.hitTestPoint(p)) << p.x << "," << p.y;
        EXPECT_FALSE(holder.hitTestPoint(p)) << p.x << "," << p.y;
    }
}

TEST(DisplayTree, HitTestObjectComparesStageBoundingBoxes) {
    DisplayObject stage("stage");
    auto& a = addBox(stage, "a", 0, 0, 100, 100);
    auto& b = addBox(stage, "b", 150, 0, 100, 100);
    EXPECT_FALSE(a.hitTestObject(b));
    b.x = 100;  // touching edges count
    EXPECT_TRUE(a.hitTestObject(b));
    EXPECT_TRUE(b.hitTestObject(a));
    // A thin diagonal bar whose box reaches a small square that its shape passes by.
    auto& diag = addBox(stage, "diag", 0, 300, 141.42, 1);
    // At 45 degrees the bar runs about 100 across and 100 down, so its box covers the square at x
    // 80 to 100, y 300 to 320. At x = 90 the bar itself is near y = 390, far from the tested point
    // (90, 310).
    diag.rotation = 45;
    auto& corner = addBox(stage, "corner", 80, 300, 20, 20);
    EXPECT_TRUE(diag.hitTestObject(corner));
    EXPECT_TRUE(corner.hitTestPoint({90, 310}));
    EXPECT_FALSE(diag.hitTestPoint({90, 310}));
}

TEST(DisplayTree, ShownNeedsVisibleOpaqueAncestorsAndAPlaceOnTheStage) {
    DisplayObject stage("stage");
    auto& panel = addBox(stage, "panel", 100, 100, 0, 0);
    panel.shapes.clear();
    auto& button = addBox(panel, "button", 0, 0, 50, 50);
    EXPECT_TRUE(button.shown());
    // Only the panel changes from here on; the button's own values stay the same, so each answer
    // comes from its ancestor.
    panel.alpha = 0;
    EXPECT_FALSE(button.shown());
    // Any alpha above 0 counts as shown, however faint.
    panel.alpha = 0.01;
    EXPECT_TRUE(button.shown());
    panel.visible = false;
    EXPECT_FALSE(button.shown());
    panel.visible = true;
    panel.x = 3000;  // hidden by moving it far outside the stage
    EXPECT_FALSE(button.shown());
    // The button is 50 wide, so only its first 10 units lie on the stage, and that is enough.
    panel.x = kStageWidth - 10;  // partly on the stage
    EXPECT_TRUE(button.shown());
}

// Every change to something drawn moves the change count; setting what is already there does not.
TEST(DisplayTree, ChangesToWhatIsDrawnAreCountedAndSameValuesAreNot) {
    // None of these objects hangs under a stage; changes count all the same.
    auto root = box("root", 0, 0, 10, 10);
    auto kid = box("kid", 0, 0, 5, 5);
    root->addChild(kid);
    auto mask = box("mask", 0, 0, 5, 5);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool counts;
    };
    // The order matters, because each case starts from what the earlier ones left. "same x" needs
    // the 3 set just before it, and "nothing to clear" needs the children already gone. The tap
    // flag does not count since it alters nothing drawn, and neither does reading a value.
    const Case cases[] = {
        {"x", [&] { kid->x = 3; }, true},
        {"same x", [&] { kid->x = 3; }, false},
        {"y step", [&] { kid->y += 1; }, true},
        {"scaleX", [&] { kid->scaleX = 2; }, true},
        {"scaleY", [&] { kid->scaleY *= 2; }, true},
        {"rotation", [&] { kid->rotation = 45; }, true},
        {"alpha", [&] { kid->alpha = 0.5; }, true},
        {"visible", [&] { kid->visible = false; }, true},
        {"same visible", [&] { kid->visible = false; }, false},
        {"text", [&] { kid->setText("10"); }, true},
        {"same text", [&] { kid->setText("10"); }, false},
        {"content", [&] { kid->touchContent(); }, true},
        {"mask", [&] { root->setMask(mask); }, true},
        {"child added", [&] { root->addChild(mask); }, true},
        {"child removed", [&] { root->removeChild(mask.get()); }, true},
        {"children cleared", [&] { root->removeAllChildren(); }, true},
        {"nothing to clear", [&] { root->removeAllChildren(); }, false},
        {"tap flag", [&] { kid->takesTaps = false; }, false},
        {"read", [&] { (void)(kid->x + kid->alpha); }, false},
    };
    for (const Case& c : cases) {
        // The count belongs to no single object, so it is read again right before each change.
        // Only a difference is checked, as one change may move it by more than one.
        const uint64_t before = DisplayChanges::count();
        c.change();
        EXPECT_EQ(DisplayChanges::count() != before, c.counts) << c.what;
    }
}

}  // namespace
}  // namespace tenring
