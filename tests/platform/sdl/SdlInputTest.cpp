/*
 * Feeds hand-made SDL events through SdlInput into a small stage and compares the pointer events
 * its objects receive. Keys, mouse, fingers and gamepad all end up in one InputDispatcher: arrow
 * keys and the stick become a drag of the joystick frame, the other keys and buttons become taps.
 * Held keys move their drag only when the controls are given a frame, so tests alternate events
 * with frames(). Smaller tests cover the clamping of points, the activation changes, the
 * fixed-step clock and a pad attached while running.
 */
#include "platform/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TestTree.h"
#include "engine/DeviceControls.h"
#include "engine/FixedStep.h"

namespace tenring {
namespace {

using Names = std::vector<std::string>;

using test::box;

// A level in play: the joystick frame, the fire button inside its clip and the menu button that the
// back keys tap; every event that reaches them is written down as "name:event@x,y".
struct Rig {
    // Members are built in the order written: the dispatcher needs the stage, the controls need
    // both trees and the dispatcher, and SdlInput needs the last two. The lambdas hold this Rig's
    // address, so a Rig must not be copied or moved.
    std::shared_ptr<DisplayObject> stage = std::make_shared<DisplayObject>("stage");
    std::shared_ptr<DisplayObject> above = std::make_shared<DisplayObject>("above");
    InputDispatcher input{*stage};
    DeviceControls controls{[this](std::string_view p) { return stage->find(p); },
                            *stage,
                            *above,
                            input,
                            {"Joy_okvir", "Fbtn_mc.F_btn1", "menu1"}};
    // Runs whatever it is handed at once, so a test sees the effect of an event as soon as
    // handle() returns, with no engine tick between.
    SdlInput sdl{input, controls, [](std::function<void()> fn) { fn(); }};
    Names seen;
    DisplayObject* joy;
    DisplayObject* fire;
    DisplayObject* menu;

    Rig() {
        // Added first, so it lies under the other boxes and receives what misses them.
        stage->addChild(box("backdrop", 0, 0, 1334, 750));
        joy = stage->addChild(box("Joy_okvir", 100, 500, 200, 200)).get();  // centre (200, 600)
        auto fbtn = stage->addChild(std::make_shared<DisplayObject>("Fbtn_mc"));
        fbtn->x = 1100, fbtn->y = 500;
        fire = fbtn->addChild(box("F_btn1", 0, 0, 150, 150)).get();  // centre (1175, 575)
        menu = stage->addChild(box("menu1", 1200, 20, 100, 100)).get();
        for (DisplayObject* o : {joy, fire, menu, stage->child("backdrop")}) listen(*o);
        // A full push is 50 stage units from the centre; the expected positions 250, 150, 550 and
        // 650 below come from it.
        controls.setTravel([] { return 50.0; });
        controls.setPlan([] { return ControlPlan{true, "", "", "menu1"}; });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) controls.frame();
    }
    void listen(DisplayObject& o) {
        // Listening to each kind of pointer event makes the exact lists in the tests also prove
        // that no other event came.
        for (size_t e = 0; e < kPointerEventCount; ++e) {
            const auto ev = PointerEvent(e);
            o.handlers(ev).add("record", [this, name = o.name, ev](const PointerInfo& i) {
                // Touch positions pass through floats and may come back a hair off 200, so they
                // are rounded to whole units.
                seen.push_back(name + ":" + pointerEventName(ev) + "@" +
                               std::to_string(int(std::lround(i.stageX))) + "," +
                               std::to_string(int(std::lround(i.stageY))));
            });
        }
    }
    // Empties the record, so the next check sees only what came since.
    Names take() { return std::exchange(seen, {}); }

    void key(SDL_Keycode k, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        sdl.handle(e);
    }
    // The default id stands for a real mouse; SDL_TOUCH_MOUSEID marks a mouse event that SDL made
    // from a touch. Motion and button data are different members of the SDL_Event union, so the
    // one matching the type must be filled.
    void mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which, e.motion.x = x, e.motion.y = y;
        } else {
            e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x,
            e.button.y = y;
        }
        sdl.handle(e);
    }
    // The position is a fraction of the stage, as SDL reports touches, not a number of stage
    // units.
    void finger(Uint32 type, SDL_FingerID id, double nx, double ny) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = float(nx), e.tfinger.y = float(ny);
        sdl.handle(e);
    }
};

TEST(SdlInput, ArrowKeysDragTheJoystickFrameFromItsCentreAsAFingerWould) {
    Rig r;
    r.key(SDLK_RIGHT, true);
    r.frames(1);
    EXPECT_EQ(r.take(), (Names{"Joy_okvir:down@200,600"}));
    EXPECT_TRUE(r.input.pressed());
    // The push grows by a fifteenth of the travel per frame: after one frame x is 200 + 3.33.
    EXPECT_DOUBLE_EQ(r.input.pointer().x, 200 + 50.0 / 15);
    r.frames(14);  // a quarter of a second pushes fully
    EXPECT_DOUBLE_EQ(r.input.pointer().x, 250);
    EXPECT_DOUBLE_EQ(r.input.pointer().y, 600);

    r.key(SDLK_RIGHT, true, true);  // key repeat changes nothing
    r.key(SDLK_w, true);            // a diagonal reaches no farther than a straight push
    r.frames(15);
    // Each axis gets 50 / 1.414 = 35.36, so the pointer stays 50 units from the centre.
    EXPECT_NEAR(r.input.pointer().x, 200 + 50 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(r.input.pointer().y, 600 - 50 / std::sqrt(2.0), 1e-9);
    // Moving the held drag records nothing between the press and the release.
    EXPECT_TRUE(r.take().empty());

    r.key(SDLK_RIGHT, false);
    r.frames(1);
    EXPECT_DOUBLE_EQ(r.input.pointer().x, 200);
    EXPECT_DOUBLE_EQ(r.input.pointer().y, 550);
    r.key(SDLK_w, false);  // released over the frame: up, click and tap, never outside
    r.frames(1);
    // The release is reported at the centre, not at (200, 550) where the drag had been.
    EXPECT_EQ(r.take(),
              (Names{"Joy_okvir:up@200,600", "Joy_okvir:click@200,600", "Joy_okvir:tap@200,600"}));
    EXPECT_FALSE(r.input.pressed());
}

TEST(SdlInput, FireAndMenuKeysTapTheirButtonsWithoutDisturbingAHeldJoystick) {
    Rig r;
    r.key(SDLK_LEFT, true);
    r.frames(15);
    r.take();
    for (SDL_Keycode k : {SDLK_SPACE, SDLK_RETURN}) {
        r.key(k, true);
        // The whole tap happens on the key's press; no key-up is sent here.
        EXPECT_EQ(r.take(), (Names{"F_btn1:down@1175,575", "F_btn1:up@1175,575",
                                   "F_btn1:click@1175,575", "F_btn1:tap@1175,575"}));
        EXPECT_TRUE(r.input.pressed());
        // The drag to the left still stands at 200 - 50, although the tap landed at (1175, 575).
        EXPECT_DOUBLE_EQ(r.input.pointer().x, 150);
    }
    r.key(SDLK_ESCAPE, true);
    // The same four events as for the fire button: down, up, click and tap.
    EXPECT_EQ(r.take().size(), 4u);

    // A menu button the screen does not show (moved away, or invisible) is not tapped.
    r.menu->x = -5000;
    r.key(SDLK_ESCAPE, true);
    r.menu->x = 1200;
    r.menu->visible = false;
    r.key(SDLK_ESCAPE, true);
    EXPECT_TRUE(r.take().empty());
    // Nor is a fire button that a panel covers.
    r.stage->addChild(box("panel", 1000, 400, 334, 350));
    // The panel spans x 1000 to 1334 and y 400 to 750 and was added last, so it lies over the
    // button's centre.
    r.key(SDLK_SPACE, true);
    EXPECT_TRUE(r.take().empty());
}

TEST(SdlInput, TouchAndMouseAreOnePointerAndMirrorsOfTouchesAreDropped) {
    Rig r;
    // A touch, then the mouse events SDL makes from it.
    r.finger(SDL_FINGERDOWN, 7, 200 / 1334.0, 600 / 750.0);
    r.mouse(SDL_MOUSEBUTTONDOWN, 200, 600, SDL_TOUCH_MOUSEID);
    r.finger(SDL_FINGERMOTION, 7, 500 / 1334.0, 600 / 750.0);
    r.mouse(SDL_MOUSEMOTION, 900, 100, SDL_TOUCH_MOUSEID);
    // The mirrored motion said (900, 100); x still at 500 shows that only the finger's own motion
    // counted.
    EXPECT_NEAR(r.input.pointer().x, 500, 1e-3);
    // A second finger taps the fire button; the first keeps the joystick.
    r.finger(SDL_FINGERDOWN, 8, 1175 / 1334.0, 575 / 750.0);
    r.finger(SDL_FINGERUP, 8, 1175 / 1334.0, 575 / 750.0);
    EXPECT_TRUE(r.input.pressed());
    EXPECT_NEAR(r.input.pointer().x, 500, 1e-3);
    r.finger(SDL_FINGERUP, 7, 500 / 1334.0, 600 / 750.0);
    r.mouse(SDL_MOUSEBUTTONUP, 500, 600, SDL_TOUCH_MOUSEID);
    // The first finger lifts at x 500, beyond the frame's right edge at 300. So the backdrop under
    // it gets the up, and the joystick gets "outside" in place of a click and a tap.
    EXPECT_EQ(r.take(), (Names{"Joy_okvir:down@200,600", "F_btn1:down@1175,575",
                               "F_btn1:up@1175,575", "F_btn1:click@1175,575", "F_btn1:tap@1175,575",
                               "backdrop:up@500,600", "Joy_okvir:outside@500,600"}));

    // The real mouse is the same pointer.
    r.mouse(SDL_MOUSEBUTTONDOWN, 1250, 50);
    r.mouse(SDL_MOUSEBUTTONUP, 1250, 50);
    EXPECT_EQ(r.take(), (Names{"menu1:down@1250,50", "menu1:up@1250,50", "menu1:click@1250,50",
                               "menu1:tap@1250,50"}));
}

TEST(SdlInput, PointsInTheLetterboxBarsAreClampedToTheStageEdge) {
    struct Case {
        double x, y, wantX, wantY;
    };
    // Mouse positions arrive in stage units (beyond the stage inside the bars).
    for (const Case& c : {Case{-40, 300, 0, 300}, Case{1400, 800, 1334, 750}, Case{500, -3, 500, 0},
                          Case{667, 375, 667, 375}}) {
        // Each axis is clamped on its own: (-40, 300) becomes (0, 300), its y untouched.
        const Point p = mouseToStage(c.x, c.y);
        EXPECT_DOUBLE_EQ(p.x, c.wantX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.y, c.wantY) << c.x << "," << c.y;
    }
    // Touches arrive normalised to the stage.
    for (const Case& c :
         {Case{-0.1, 0.5, 0, 375}, Case{1.2, 1.5, 1334, 750}, Case{0.5, 0.5, 667, 375}}) {
        // Scaled to the stage, then clamped: 1.2 * 1334 = 1600.8 becomes 1334, while 0.5 * 750
        // stays 375.
        const Point p = touchToStage(c.x, c.y);
        EXPECT_DOUBLE_EQ(p.x, c.wantX) << c.x << "," << c.y;
        EXPECT_DOUBLE_EQ(p.y, c.wantY) << c.x << "," << c.y;
    }
    // A click in the left bar lands on the stage's left edge, and so on the backdrop.
    Rig r;
    r.mouse(SDL_MOUSEBUTTONDOWN, -40, 300);
    EXPECT_EQ(r.take(), (Names{"backdrop:down@0,300"}));
}

TEST(SdlInput, KeysWaitForARealPressAndARestingMouseDoesNotSteerTheirDrag) {
    Rig r;
    r.mouse(SDL_MOUSEBUTTONDOWN, 700, 300);
    r.key(SDLK_DOWN, true);  // the finger (mouse) owns the pointer: no synthetic press
    EXPECT_EQ(r.take(), (Names{"backdrop:down@700,300"}));
    // A frame that passes while the mouse is still down must not start the key's drag either.
    r.frames(1);
    r.mouse(SDL_MOUSEBUTTONUP, 700, 300);
    r.take();
    r.frames(15);  // the next frame starts the held key's drag
    EXPECT_EQ(r.take(), (Names{"Joy_okvir:down@200,600"}));
    r.mouse(SDL_MOUSEMOTION, 900, 100);
    // A mouse moving with no button down leaves the key's drag alone: y is 600 + 50, not 100.
    EXPECT_DOUBLE_EQ(r.input.pointer().y, 650);
    // A real press takes over: our drag ends over the frame first.
    r.mouse(SDL_MOUSEBUTTONDOWN, 700, 300);
    // The order matters: the joystick gets its complete release at the centre before the backdrop
    // hears of the new press.
    EXPECT_EQ(r.take(), (Names{"Joy_okvir:up@200,600", "Joy_okvir:click@200,600",
                               "Joy_okvir:tap@200,600", "backdrop:down@700,300"}));
}

TEST(SdlInput, AGamepadStickIsAnAnalogJoystickAndItsButtonsFireAndOpenTheMenu) {
    Rig r;
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 2000;  // inside the dead zone
    r.sdl.handle(e);
    EXPECT_FALSE(r.input.pressed());
    e.caxis.value = 32767;
    r.sdl.handle(e);
    // No frames were run: a stick's push applies at once, without the build-up that keys have.
    EXPECT_DOUBLE_EQ(r.input.pointer().x, 250);
    e.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    e.caxis.value = 30000;
    r.sdl.handle(e);
    r.sdl.handle(e);  // still squeezed: one shot
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    r.sdl.handle(b);
    b.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    r.sdl.handle(b);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 0;
    r.sdl.handle(e);
    Names taps;
    // Keeps the taps only, in order, with their coordinates cut off.
    for (const auto& s : r.take())
        if (s.find(":tap") != std::string::npos) taps.push_back(s.substr(0, s.find('@')));
    // One fire tap comes from the trigger and one from button A. The joystick's tap is last,
    // because returning the stick to 0 releases its drag over the frame.
    EXPECT_EQ(taps, (Names{"F_btn1:tap", "F_btn1:tap", "menu1:tap", "Joy_okvir:tap"}));
}

TEST(SdlLifecycle, FocusAndBackgroundEventsReportEachChangeOnce) {
    auto window = [](Uint8 ev) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = ev;
        return e;
    };
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    SdlLifecycle life;
    std::vector<int> got;  // 0 deactivate, 1 activate
    for (const SDL_Event& e :
         {window(SDL_WINDOWEVENT_FOCUS_LOST), app(SDL_APP_WILLENTERBACKGROUND),
          app(SDL_APP_DIDENTERBACKGROUND), app(SDL_APP_WILLENTERFOREGROUND),
          app(SDL_APP_DIDENTERFOREGROUND), window(SDL_WINDOWEVENT_FOCUS_GAINED),
          window(SDL_WINDOWEVENT_RESIZED), window(SDL_WINDOWEVENT_FOCUS_LOST),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)})
        if (auto a = life.translate(e)) got.push_back(*a);
    // Nine events make four changes: a repeat of the state already reported gives nothing, nor
    // does the resize.
    EXPECT_EQ(got, (std::vector<int>{0, 1, 0, 1}));
}

TEST(FixedStep, SixtyTicksASecondWhateverTheRefreshRateAndAStallIsClamped) {
    for (double hz : {30.0, 60.0, 75.0, 144.0, 240.0}) {
        FixedStep clock(1.0 / 60);
        int ticks = 0;
        // At 30 Hz a call yields about two ticks, at 240 Hz most calls yield none. Rounding in the
        // running sum may hold back the last tick, hence the tolerance of 1.
        for (int i = 0; i < int(hz) * 2; ++i) ticks += clock.advance(1.0 / hz);
        EXPECT_NEAR(ticks, 120, 1) << hz << " Hz";
    }
    FixedStep clock(1.0 / 60, 5);
    // Two seconds would be 120 ticks, but the limit is 5. The zero step after it yields none, so
    // the surplus is dropped and not carried over.
    EXPECT_EQ(clock.advance(2.0), 5);
    EXPECT_EQ(clock.advance(0), 0);
}

// A pad plugged in while the game runs, as SDL's virtual game controller: it is used at once,
// and a rumble goes to the pad's own motors; without a pad there is nothing to rumble.
struct VirtualPad {
    // SDL calls this with the userdata set below, which is how a static function finds its pad. It
    // records true only if both motors are driven, and returns 0 for success.
    static int rumble(void* self, Uint16 low, Uint16 high) {
        static_cast<VirtualPad*>(self)->rumbles.push_back(low != 0 && high != 0);
        return 0;
    }
    std::vector<bool> rumbles;
    int index = -1;

    VirtualPad() {
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // Counted by the game controller enums, so the test can press a button by its
        // SDL_CONTROLLER_BUTTON number.
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "test pad";
        // SDL keeps this address while the pad is attached, so the object must stay where it is
        // until the destructor detaches it.
        d.userdata = this;
        d.Rumble = &VirtualPad::rumble;
        index = SDL_JoystickAttachVirtualEx(&d);
    }
    ~VirtualPad() {
        // Attaching gives a negative index on failure, and then there is nothing to detach.
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
};

TEST(SdlInput, APadPluggedInLaterIsUsedAtOnceAndRumblesItself) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        // The inner block destroys the pad, then the Rig, before the controller subsystem is shut
        // down.
        Rig r;
        EXPECT_FALSE(r.sdl.rumble(50));
        // Events already waiting are handled first, so the pad counted later is the one attached
        // here.
        SDL_Event e;
        while (SDL_PollEvent(&e)) r.sdl.handle(e);
        EXPECT_EQ(r.sdl.pads(), 0u);

        VirtualPad pad;
        ASSERT_GE(pad.index, 0) << SDL_GetError();
        SDL_Joystick* stick =
            SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad.index));
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) r.sdl.handle(e);
        ASSERT_EQ(r.sdl.pads(), 1u);
        // SDL finds a joystick by instance id only once it is opened, which may not have happened
        // until the added event was handled above.
        if (!stick) stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad.index));
        ASSERT_NE(stick, nullptr);

        r.take();
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
        // A virtual button's new state becomes an event only when the joysticks are updated.
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) r.sdl.handle(e);
        EXPECT_EQ(r.take(), (Names{"F_btn1:down@1175,575", "F_btn1:up@1175,575",
                                   "F_btn1:click@1175,575", "F_btn1:tap@1175,575"}));

        EXPECT_TRUE(r.sdl.rumble(50));
        EXPECT_EQ(pad.rumbles, (std::vector<bool>{true}));
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
}  // namespace tenring
