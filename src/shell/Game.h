#pragma once
#include <functional>
#include <memory>
#include <string>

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
    // Throws LayoutError.
    Game(Engine& engine, const std::string& layouts, const Registration& registerScreens);
    // Enters the launch screen.
    void start();

    Engine& engine() { return engine_; }
    GameRoot& root() { return *root_; }
    const LayoutLibrary& layouts() const { return layouts_; }

  private:
    Engine& engine_;
    LayoutLibrary layouts_;
    std::unique_ptr<GameRoot> root_;
};

}  // namespace tenring
