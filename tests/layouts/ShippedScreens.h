#pragma once
// The shipped layouts loaded once per suite, and a screen shown from them as the game shows it.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Layout.h"

namespace tenring {

class ShippedScreens : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        lib_ = new LayoutLibrary;
        lib_->loadFolder(std::string(TENRING_ASSET_DIR) + "/layouts");
    }
    static void TearDownTestSuite() {
        delete lib_;
        lib_ = nullptr;
    }

    // The screen as the game shows it: its own objects, then the shared controls above them.
    std::shared_ptr<DisplayObject> show(const std::string& label) {
        static const std::map<std::string, std::string> sharedSymbols = {{"menu99", "OptionsPanel"},
                                                                         {"rew1", "RewardButton"}};
        auto stage = std::make_shared<DisplayObject>("stage");
        for (const auto& child : lib_->screen(label).children)
            stage->addChild(lib_->make(child, &engine_));
        for (const auto& name : lib_->screen(label).shared)
            stage->addChild(lib_->makeSymbol(sharedSymbols.at(name), &engine_, name));
        return stage;
    }

    static inline LayoutLibrary* lib_ = nullptr;
    Engine engine_;
};

}  // namespace tenring
