/*
 * Translates SDL events into calls on the pointer input and the device controls. handle() updates
 * its own record of the held mouse button, the first finger and the open pads at once, but posts
 * the game's part as a closure that runs later. Those closures hold plain values and references to
 * the dispatcher and the controls, so both must live until the queued closures have run.
 * SdlLifecycle works apart from this, boiling window and app events down to changes between active
 * and inactive.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace tenring {
namespace {

std::optional<Key> keyOf(const SDL_Keysym& k) {
    // The back key is known by its scancode whatever key symbol comes with it; the symbol is
    // checked as well further down.
    if (k.scancode == SDL_SCANCODE_AC_BACK) return Key::Back;
    switch (k.sym) {
        case SDLK_UP:
        case SDLK_w:
            return Key::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return Key::Down;
        case SDLK_LEFT:
        case SDLK_a:
            return Key::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return Key::Right;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        default:
            return std::nullopt;
    }
}

std::optional<PadButton> buttonOf(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

// Only these three axes reach the game; motion on another one is swallowed by handle().
std::optional<PadAxis> axisOf(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::RightTrigger;
        default:
            return std::nullopt;
    }
}

}  // namespace

Point mouseToStage(double x, double y) {
    return {std::clamp(x, 0.0, kStageWidth), std::clamp(y, 0.0, kStageHeight)};
}

// Clamped before scaling: a touch at (1.2, 0.5) lands on the right edge, halfway down the stage.
Point touchToStage(double nx, double ny) {
    return {std::clamp(nx, 0.0, 1.0) * kStageWidth, std::clamp(ny, 0.0, 1.0) * kStageHeight};
}

SdlInput::SdlInput(InputDispatcher& input, DeviceControls& controls, Post post)
    : input_(input), controls_(controls), post_(std::move(post)) {}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

bool SdlInput::rumble(int ms) {
    // Both motors at the strength the haptic device plays.
    constexpr Uint16 kStrength = 0xCCCC;
    bool any = false;
    // The loop goes on after a success so that all pads shake; a single one that starts is enough
    // for true.
    for (auto& [id, pad] : pads_)
        if (SDL_GameControllerHasRumble(pad) &&
            SDL_GameControllerRumble(pad, kStrength, kStrength, Uint32(ms)) == 0)
            any = true;
    return any;
}

bool SdlInput::handle(const SDL_Event& e) {
    InputDispatcher& in = input_;
    DeviceControls& vc = controls_;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is handled
            // Other buttons count as handled but do nothing.
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            const Point p = mouseToStage(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // There is one primary pointer, held by whichever of mouse and finger went down
                // first. A press by the mouse is dropped while a finger has it.
                if (mouseDown_ || primaryFinger_) return true;
                mouseDown_ = true;
                // The point is copied into the closure, because the event is gone by the time it
                // runs.
                post_([&in, &vc, p] {
                    vc.pointerUsed();
                    in.pointerDown(p.x, p.y);
                });
            } else {
                // A release whose press was dropped has no pointerDown to match, so it is dropped
                // too.
                if (!mouseDown_) return true;
                mouseDown_ = false;
                post_([&in, p] { in.pointerUp(p.x, p.y); });
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            // While a finger holds the primary pointer, mouse motion would pull it away.
            if (e.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_) return true;
            const Point p = mouseToStage(e.motion.x, e.motion.y);
            // A resting mouse must not steer a joystick that the keys are holding.
            post_([&in, &vc, p] {
                if (vc.joystick().dragging()) return;
                vc.pointerUsed();
                in.pointerMove(p.x, p.y);
            });
            return true;
        }
        case SDL_FINGERDOWN: {
            const Point p = touchToStage(e.tfinger.x, e.tfinger.y);
            // A finger that lands while the pointer is taken, by another finger or by the mouse,
            // goes on as a separate touch under its own id.
            if (!primaryFinger_ && !mouseDown_) {
                primaryFinger_ = e.tfinger.fingerId;
                post_([&in, &vc, p] {
                    vc.pointerUsed();
                    in.pointerDown(p.x, p.y);
                });
                return true;
            }
            const SDL_FingerID id = e.tfinger.fingerId;
            post_([&in, id, p] { in.touchDown(id, p.x, p.y); });
            return true;
        }
        case SDL_FINGERMOTION: {
            // Motion of further fingers is dropped: they report only where they went down and
            // where they lifted.
            if (primaryFinger_ && *primaryFinger_ == e.tfinger.fingerId) {
                const Point p = touchToStage(e.tfinger.x, e.tfinger.y);
                post_([&in, p] { in.pointerMove(p.x, p.y); });
            }
            return true;
        }
        case SDL_FINGERUP: {
            const Point p = touchToStage(e.tfinger.x, e.tfinger.y);
            if (primaryFinger_ && *primaryFinger_ == e.tfinger.fingerId) {
                // Freed at once, so the next finger to land becomes the primary pointer even if
                // others are still down.
                primaryFinger_.reset();
                post_([&in, p] { in.pointerUp(p.x, p.y); });
                return true;
            }
            const SDL_FingerID id = e.tfinger.fingerId;
            post_([&in, id, p] { in.touchUp(id, p.x, p.y); });
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Holding a key makes SDL send repeated key-down events; the game gets one press and
            // one release.
            if (e.key.repeat) return true;
            if (auto key = keyOf(e.key.keysym)) {
                const Key k = *key;
                post_([&vc, k, down] { vc.key(k, down); });
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // Here `which` is a device index, while the removal event carries an instance id. The
            // map is keyed by instance id so that the removal can find the pad.
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                // SDL counts the opens of a controller, so closing gives back the extra open when
                // the same pad is announced twice; the one in the map stays valid.
                if (pads_.count(id))
                    SDL_GameControllerClose(pad);
                else
                    pads_[id] = pad;
            }
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                // An unplugged pad sends no more motion, so a stick held over at that moment would
                // stay over. Both axes are put back to the centre for it.
                post_([&vc] {
                    vc.padAxis(PadAxis::LeftX, 0);
                    vc.padAxis(PadAxis::LeftY, 0);
                });
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (auto axis = axisOf(e.caxis.axis)) {
                const PadAxis a = *axis;
                // SDL's range is -32768 to 32767, so the lowest value divides to just under -1 and
                // is clamped to -1.
                const double v = std::clamp(e.caxis.value / 32767.0, -1.0, 1.0);
                post_([&vc, a, v] { vc.padAxis(a, v); });
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (auto button = buttonOf(e.cbutton.button)) {
                const PadButton b = *button;
                post_([&vc, b, down] { vc.pad(b, down); });
            }
            return true;
        }
        default:
            // The event was not input, and the caller may handle it elsewhere.
            return false;
    }
}

// Works from the state reported last, which starts as active. Focus lost gives false, entering the
// background after it gives nothing, returning to the foreground gives true, and focus gained
// after that gives nothing.
std::optional<bool> SdlLifecycle::translate(const SDL_Event& e) {
    std::optional<bool> want;
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) want = false;
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) want = true;
    } else if (e.type == SDL_APP_WILLENTERBACKGROUND || e.type == SDL_APP_DIDENTERBACKGROUND) {
        want = false;
    } else if (e.type == SDL_APP_WILLENTERFOREGROUND || e.type == SDL_APP_DIDENTERFOREGROUND) {
        want = true;
    }
    // Empty for events that say nothing about activity, such as a window resize.
    if (!want || *want == active_) return std::nullopt;
    active_ = *want;
    return want;
}

}  // namespace tenring
