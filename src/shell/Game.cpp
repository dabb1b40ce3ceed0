#include "shell/Game.h"

#include <filesystem>

namespace tenring {

Game::Game(Engine& engine, const std::string& layouts, const Registration& registerScreens)
    : engine_(engine) {
    if (std::filesystem::is_directory(layouts))
        layouts_.loadFolder(layouts);
    else
        layouts_.loadPack(layouts);
    root_ = std::make_unique<GameRoot>(engine_, layouts_);
    registerScreens(*root_);
}

void Game::start() {
    root_->jump(GameRoot::kLaunch);
}

}  // namespace tenring
