#pragma once
#include "engine/Sound.h"

struct _SDL_Haptic;

namespace tenring {

// Vibration through SDL's haptic rumble on the first device that has one (a phone's vibrator
// appears as one). Without such a device supported() is false and vibrate does nothing.
class SdlHaptic : public Vibration {
  public:
    SdlHaptic();
    ~SdlHaptic() override;
    SdlHaptic(const SdlHaptic&) = delete;
    SdlHaptic& operator=(const SdlHaptic&) = delete;

    bool supported() const override { return haptic_ != nullptr; }
    void vibrate(int ms) override;

  private:
    _SDL_Haptic* haptic_ = nullptr;
    bool subsystem_ = false;
};

}  // namespace tenring
