#include "shell/Game.h"

#include <filesystem>

#include "engine/Settings.h"
#include "shell/Handedness.h"

namespace tenring {

Game::Game(Engine& engine, const std::string& layouts, const Registration& registerScreens,
           const AssetFiles& files)
    : engine_(engine) {
    if (std::filesystem::is_directory(layouts))
        layouts_.loadFolder(layouts);
    else
        layouts_.loadPack(layouts, files);
    root_ = std::make_unique<GameRoot>(engine_, layouts_);
    registerScreens(*root_);
    // A level's joystick frame, fire button and menu button, where the keys aim, fire and go back.
    const VirtualControls::Targets level{"Joy_okvir", "Fbtn_mc.F_btn1", "menu1"};
    GameRoot& root = *root_;
    controls_ =
        std::make_unique<DeviceControls>([&root](std::string_view path) { return root.find(path); },
                                         engine_.stage(), engine_.above(), engine_.input(), level);
    controls_->setTravel([&root] { return double(root._radius); });
    controls_->setPlan([&root] { return root.controlPlan ? root.controlPlan() : ControlPlan{}; });
    engine_.addEventSource([c = controls_.get()](double) { c->frame(); });
}

void Game::start() {
    // The layout is chosen once, before the launch screen takes the joystick's resting place.
    if (const Settings* s = engine_.services().settings; s && s->leftHandedThisRun())
        root_->afterLayout = mirrorLevelControls;
    root_->jump(GameRoot::kLaunch);
}

}  // namespace tenring
