/*
 * Drives two long-lived channels kept on the root, menu music in channel2 and level ambience in
 * channel, beside one-shot cues that keep no channel. A level's start and exit work as a pair
 * through resumeTime: the first stores the music's position, the second plays on from it. The
 * sound service is looked up on each call, and without one the sound steps are skipped while
 * handlers and log lines still work.
 */
#include "shell/Audio.h"

#include <utility>

#include "engine/Sound.h"
#include "shell/GameRoot.h"

namespace tenring::audio {
namespace {

constexpr int kLoopForever = 999;

Sound* sound(GameRoot& root) {
    return root.engine.services().sound;
}

void setVolume(GameRoot& root, double v) {
    if (Sound* s = sound(root)) s->setVolume(v);
}

// A new channel in `field`: the one it held is asked about no more (the sound forgets it once
// it is over).
void replaceChannel(Sound& s, ChannelId& field, ChannelId play) {
    s.release(std::exchange(field, play));
}

void playMenuMusicLooping(GameRoot& root) {
    if (Sound* s = sound(root))
        replaceChannel(*s, root.channel2, s->play(root.mySound13, 0, kLoopForever));
}

}  // namespace

void cue(GameRoot& root, const std::string& name) {
    // Nothing asks about a cue's channel.
    if (Sound* s = sound(root)) s->release(s->play(name, 0, 0));
}

void startUp(GameRoot& root) {
    // Emptying both lists first keeps handlers of an earlier call, the menu pair included, from
    // running beside these.
    root.onDeactivate.clear();
    root.onActivate.clear();
    root.onDeactivate.add("handleDeactivate", [&root] {
        setVolume(root, 0);
        root.engine.log().write("off");
    });
    root.onActivate.add("handleActivate", [&root] {
        setVolume(root, 1);
        root.engine.log().write("on");
    });
    root.resumeTime = 0;
    playMenuMusicLooping(root);
    if (Sound* s = sound(root)) {
        // Made and stopped at once, so that a later stop always has a channel to stop.
        replaceChannel(*s, root.channel, s->play(root.mybacksound1, 0, 0));
        s->stop(root.channel);
    }
}

void installMenuAppHandlers(GameRoot& root) {
    root.onDeactivate.remove("handleDeactivate");
    root.onActivate.remove("handleActivate");
    root.onDeactivate.add("handleDeactivate2", [&root] {
        root.removeTask("Strelica1");
        setVolume(root, 0);
        root.engine.log().write("off");
    });
    root.onActivate.add("handleActivate2", [&root] {
        root.addTask("Strelica1");
        setVolume(root, 1);
        root.engine.log().write("on");
    });
}

void levelStart(GameRoot& root) {
    Sound* s = sound(root);
    if (!s) return;
    replaceChannel(*s, root.channel, s->play(root.mybacksound1, 0, kLoopForever));
    // Read before the stop, while the channel still holds the place levelExit needs.
    root.resumeTime = s->position(root.channel2);
    s->stop(root.channel2);
}

void levelExit(GameRoot& root) {
    Sound* s = sound(root);
    if (!s) return;
    replaceChannel(*s, root.channel2, s->play(root.mySound13, root.resumeTime, 0));
    // Set after channel2 has the new id, so it follows the resumed play. That play has no loops,
    // so its end is reached, and the callback then starts the endless one from position 0.
    s->onComplete(root.channel2, [&root] {
        root.engine.log().write("The sound has finished playing.");
        playMenuMusicLooping(root);
    });
}

void stopAmbience(GameRoot& root) {
    if (Sound* s = sound(root)) s->stop(root.channel);
}

}  // namespace tenring::audio
