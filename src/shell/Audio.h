#pragma once
#include <string>

namespace tenring {

class GameRoot;

// The menu music and level ambience channels, the sound cues, and the app-lifecycle handlers.
namespace audio {

// Plays a one-shot cue (a click, a lock, a shot).
void cue(GameRoot& root, const std::string& sound);
// The first step of every navigation and panel button.
inline void click(GameRoot& root) {
    cue(root, "Click1");
}

// Start-up: the launch app handlers, the menu music looping and the ambience channel made and
// stopped.
void startUp(GameRoot& root);
// Main-menu entry: the menu app handlers replace the launch ones (installing them again changes
// nothing).
void installMenuAppHandlers(GameRoot& root);
// A level of categories 1 to 3 starts: the ambience loops and the menu music stops, keeping its
// place.
void levelStart(GameRoot& root);
// A level of categories 1 to 3 is left: the menu music plays once from where it stopped, then
// loops.
void levelExit(GameRoot& root);
// Entering a level-select screen stops the ambience.
void stopAmbience(GameRoot& root);

}  // namespace audio
}  // namespace tenring
