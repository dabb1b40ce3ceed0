#pragma once
#include <functional>

#include "engine/Sound.h"

struct _SDL_Haptic;

namespace tenring {

// Vibration through a game controller's own rumble when one is plugged in and has it, else SDL's
// haptic rumble on the first device that has one (a phone's vibrator appears as one). Without a
// haptic device and with no way to rumble a pad supported() is false and vibrate does nothing.
class SdlHaptic : public Vibration {
  public:
    // Rumbles the pads plugged in now; false when none could.
    using PadRumble = std::function<bool(int ms)>;
    SdlHaptic() = default;
    // Looks for the haptic device (the search goes over every input device, so the window opens
    // it after its first frame); until then only the pads rumble.
    void open();
    // Pads come and go while the game runs: with their rumble vibration is supported from the
    // start, and each shot rumbles whichever pad is plugged in then.
    void preferPads(PadRumble rumble) { pads_ = std::move(rumble); }
    ~SdlHaptic() override;
    SdlHaptic(const SdlHaptic&) = delete;
    SdlHaptic& operator=(const SdlHaptic&) = delete;

    bool supported() const override { return haptic_ != nullptr || pads_ != nullptr; }
    void vibrate(int ms) override;

  private:
    _SDL_Haptic* haptic_ = nullptr;
    bool subsystem_ = false;
    PadRumble pads_;
};

}  // namespace tenring
