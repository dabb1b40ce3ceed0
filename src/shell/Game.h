#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DeviceControls.h"
#include "engine/Engine.h"
#include "engine/Layout.h"
#include "shell/GameRoot.h"

namespace tenring {

// A whole game: the layouts, the root and every screen, on an engine whose services the backend
// set.
class Game {
  public:
    // Registers every room's screens, shared controls and frame actions on a new root: handed down
    // by the game's composition root, so that the shell includes no room of the game.
    using Registration = std::function<void(GameRoot&)>;

    // Loads the layouts and registers every screen. `layouts`: a folder of layout files (checked
    // as they load), or the pack the build made of the shipped ones (checked when it was made).
    // Throws LayoutError. The pack is read through `files`.
    Game(Engine& engine, const std::string& layouts, const Registration& registerScreens,
         const AssetFiles& files = AssetFiles::plain());
    // Enters the launch screen.
    void start();

    Engine& engine() { return engine_; }
    GameRoot& root() { return *root_; }
    const LayoutLibrary& layouts() const { return layouts_; }
    // The keys and the gamepad, as every backend feeds them.
    DeviceControls& controls() { return *controls_; }
    // Builds one of the screens the player may go to next (GameRoot::screensAhead) aside and
    // hands it to `use`, for a window to make its texts' pictures before it shows; gone again,
    // unseen, when `use` returns. One a call: each once after a screen is entered and again every
    // few seconds while it stays (a picture not drawn for a while is let go). False when there
    // was none to build.
    bool buildScreenAhead(
        const std::function<void(const std::string& label, DisplayObject& screen)>& use);

  private:
    Engine& engine_;
    LayoutLibrary layouts_;
    std::unique_ptr<GameRoot> root_;
    std::unique_ptr<DeviceControls> controls_;
    std::string aheadOf_;  // the screen shown when the screens ahead were listed
    std::vector<std::string> ahead_;
    size_t nextAhead_ = 0;
    int sinceAhead_ = 0;  // calls since the last screen ahead was given
};

}  // namespace tenring
