#include "shell/Game.h"

namespace tenring {

Game::Game(Engine& engine, const std::string& layoutDir) : engine_(engine) {
    layouts_.loadFolder(layoutDir);
    root_ = std::make_unique<GameRoot>(engine_, layouts_);
    registerEveryScreen(*root_);
}

void Game::start() {
    root_->jump(GameRoot::kLaunch);
}

}  // namespace tenring
