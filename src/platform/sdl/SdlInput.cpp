#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace tenring {
namespace {

constexpr int kStickDeadZone = 8000;  // of 32767
constexpr int kTriggerPress = 16000, kTriggerRelease = 8000;

std::optional<VirtualControls::Key> directionKey(SDL_Keycode k) {
    using Key = VirtualControls::Key;
    switch (k) {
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
        default:
            return std::nullopt;
    }
}

std::optional<VirtualControls::Key> padKey(Uint8 button) {
    using Key = VirtualControls::Key;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::Right;
        default:
            return std::nullopt;
    }
}

// An axis past the dead zone, rescaled so the stick's travel starts at 0 just outside it.
double axis(int v) {
    const double a = std::abs(v);
    if (a <= kStickDeadZone) return 0;
    return std::copysign(std::min((a - kStickDeadZone) / (32767.0 - kStickDeadZone), 1.0), v);
}

}  // namespace

Point mouseToStage(double x, double y) {
    return {std::clamp(x, 0.0, kStageWidth), std::clamp(y, 0.0, kStageHeight)};
}

Point touchToStage(double nx, double ny) {
    return {std::clamp(nx, 0.0, 1.0) * kStageWidth, std::clamp(ny, 0.0, 1.0) * kStageHeight};
}

SdlInput::SdlInput(InputDispatcher& input, VirtualControls& controls, Post post)
    : input_(input), controls_(controls), post_(std::move(post)) {}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlInput::stick() {
    const double x = axis(leftX_), y = axis(leftY_);
    post_([this, x, y] { controls_.setStick(x, y); });
}

bool SdlInput::handle(const SDL_Event& e) {
    InputDispatcher& in = input_;
    VirtualControls& vc = controls_;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch itself is handled
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            const Point p = mouseToStage(e.button.x, e.button.y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                if (mouseDown_ || primaryFinger_) return true;
                mouseDown_ = true;
                post_([&in, &vc, p] {
                    vc.release();
                    in.pointerDown(p.x, p.y);
                });
            } else {
                if (!mouseDown_) return true;
                mouseDown_ = false;
                post_([&in, p] { in.pointerUp(p.x, p.y); });
            }
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || primaryFinger_) return true;
            const Point p = mouseToStage(e.motion.x, e.motion.y);
            // A resting mouse must not steer a joystick that the keys are holding.
            post_([&in, &vc, p] {
                if (!vc.dragging()) in.pointerMove(p.x, p.y);
            });
            return true;
        }
        case SDL_FINGERDOWN: {
            const Point p = touchToStage(e.tfinger.x, e.tfinger.y);
            if (!primaryFinger_ && !mouseDown_) {
                primaryFinger_ = e.tfinger.fingerId;
                post_([&in, &vc, p] {
                    vc.release();
                    in.pointerDown(p.x, p.y);
                });
                return true;
            }
            const SDL_FingerID id = e.tfinger.fingerId;
            post_([&in, id, p] { in.touchDown(id, p.x, p.y); });
            return true;
        }
        case SDL_FINGERMOTION: {
            if (primaryFinger_ && *primaryFinger_ == e.tfinger.fingerId) {
                const Point p = touchToStage(e.tfinger.x, e.tfinger.y);
                post_([&in, p] { in.pointerMove(p.x, p.y); });
            }
            return true;
        }
        case SDL_FINGERUP: {
            const Point p = touchToStage(e.tfinger.x, e.tfinger.y);
            if (primaryFinger_ && *primaryFinger_ == e.tfinger.fingerId) {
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
            const SDL_Keycode k = e.key.keysym.sym;
            if (auto key = directionKey(k)) {
                const auto dir = *key;
                post_([&vc, dir, down] { vc.setKey(dir, down); });
                return true;
            }
            if (!down || e.key.repeat) return true;
            if (k == SDLK_SPACE || k == SDLK_RETURN || k == SDLK_KP_ENTER)
                post_([&vc] { vc.fire(); });
            else if (k == SDLK_ESCAPE)
                post_([&vc] { vc.menu(); });
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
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
                leftX_ = leftY_ = 0;
                stick();
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ||
                e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX ? leftX_ : leftY_) = e.caxis.value;
                stick();
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
                // A squeeze fires once; the trigger must come back before it fires again.
                if (!triggerHeld_ && e.caxis.value >= kTriggerPress) {
                    triggerHeld_ = true;
                    post_([&vc] { vc.fire(); });
                } else if (triggerHeld_ && e.caxis.value <= kTriggerRelease) {
                    triggerHeld_ = false;
                }
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (auto key = padKey(e.cbutton.button)) {
                const auto dir = *key;
                post_([&vc, dir, down] { vc.setKey(dir, down); });
            } else if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_A) {
                post_([&vc] { vc.fire(); });
            } else if (down && e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                post_([&vc] { vc.menu(); });
            }
            return true;
        }
        default:
            return false;
    }
}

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
    if (!want || *want == active_) return std::nullopt;
    active_ = *want;
    return want;
}

}  // namespace tenring
