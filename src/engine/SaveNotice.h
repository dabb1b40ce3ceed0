#pragma once
#include <functional>
#include <string>

namespace tenring {

// What the save store tells the player directly, outside the game: that progress is not being
// saved and why, or that a damaged save was kept aside and a new one started. One plain sentence
// per event. The backend shows it (headless: a line on standard error; the window: a message box);
// the game's display tree, task list and handlers never see it.
using SaveNotice = std::function<void(const std::string& message)>;

}  // namespace tenring
