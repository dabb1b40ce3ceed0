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

bool Game::buildScreenAhead(
    const std::function<void(const std::string& label, DisplayObject& screen)>& use) {
    // Given again after this many calls (ticks): sooner than a window lets an undrawn picture go.
    constexpr int kAgainAfter = 240;
    if (!root_->screensAhead) return false;
    if (aheadOf_ != root_->screenLabel() || ++sinceAhead_ >= kAgainAfter) {
        aheadOf_ = root_->screenLabel();
        ahead_ = root_->screensAhead(aheadOf_);
        nextAhead_ = 0;
        sinceAhead_ = 0;
    }
    while (nextAhead_ < ahead_.size()) {
        DisplayChanges::Unseen unseen;  // built, used and let go
        const std::string& label = ahead_[nextAhead_++];
        std::shared_ptr<DisplayObject> tree;
        try {
            tree = root_->makeScreen(label);
        } catch (const LayoutError&) {
            continue;  // said when the screen is entered, which ends the game
        }
        use(label, *tree);
        return true;
    }
    return false;
}

}  // namespace tenring
