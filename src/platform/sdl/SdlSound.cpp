#include "platform/sdl/SdlSound.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "engine/Engine.h"
#include "engine/SoundFileLength.h"
#include "platform/sdl/RwopsFiles.h"
#include "platform/sdl/SdlMixer.h"

namespace tenring {
namespace {

constexpr int kFirstMixerChannels = 32;
constexpr int kMusicFinished = -2;  // in the queue of ends: the music stream's play ended
// A sound whose samples in the device's format pass this size is long: decoding it whole costs a
// frame or more.
constexpr double kLongSoundBytes = 1 << 20;

// Every sound file is read through SDL, as the other assets are.
const RwopsFiles kFiles;

// Mixer channels whose play ended, queued by the audio thread (or by a halt on ours).
std::mutex finishedMutex;
std::vector<int> finishedChannels;

void onMixerFinished(int mixerChannel) {
    std::lock_guard<std::mutex> lock(finishedMutex);
    finishedChannels.push_back(mixerChannel);
}

void onMusicFinished() {
    onMixerFinished(kMusicFinished);
}

std::vector<int> takeFinished() {
    std::lock_guard<std::mutex> lock(finishedMutex);
    // The queue keeps its room, so the audio thread's pushes do not allocate.
    std::vector<int> ends(finishedChannels);
    finishedChannels.clear();
    return ends;
}

double sdlMs() {
    return double(SDL_GetTicks64());
}

// One volume over every mixer channel, present and future.
void applyVolume(SdlMixer& mixer, double v) {
    const int level = int(std::lround(v * SdlMixer::kMaxVolume));
    mixer.masterVolume(level);
    mixer.musicVolume(level);  // the master volume leaves the music stream alone
}

}  // namespace

SdlSound::SdlSound(Engine& engine, std::string soundDir, std::function<double()> clockMs,
                   std::set<std::string> streamed, SoundDevice device)
    : engine_(engine),
      dir_(std::move(soundDir)),
      clock_(clockMs ? std::move(clockMs) : sdlMs),
      streamed_(std::move(streamed)) {
    if (device == SoundDevice::OpenNow) openDevice();
    engine_.addEventSource([this, alive = std::weak_ptr<int>(alive_)](double) {
        if (!alive.expired()) pump();
    });
}

void SdlSound::openDevice() {
    if (deviceTried_) return;
    deviceTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "No audio (%s): the game runs silently",
                    SDL_GetError());
        return;
    }
    mixer_ = SdlMixer::openDevice(44100, 2, 1024);
    if (!mixer_) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "No audio device (%s): the game runs silently",
                    SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    frequency_ = mixer_->spec().freq;
    outChannels_ = mixer_->spec().channels;
    bytesPerFrame_ = mixer_->bytesPerFrame();
    device_ = frequency_ > 0 && bytesPerFrame_ > 0;
    takeFinished();
    finishedChannels.reserve(4 * kFirstMixerChannels);
    mixer_->allocateChannels(kFirstMixerChannels);
    mixerOwner_.assign(kFirstMixerChannels, 0);
    mixer_->onChannelFinished(onMixerFinished);
    mixer_->onMusicFinished(onMusicFinished);
    if (device_) takeOverFromTheClock();
}

// After a late open: the volume set so far holds, and what was played is heard from where its
// clock stands.
void SdlSound::takeOverFromTheClock() {
    if (volume_ != 1) applyVolume(*mixer_, volume_);
    // Lengths only, from the files: made again with the device's samples.
    for (const auto& [name, c] : clips_)
        if (!streamed_.count(name) &&
            c.lengthMs / 1000.0 * frequency_ * bytesPerFrame_ > kLongSoundBytes)
            toDecodeAhead_.push_back(name);
    clips_.clear();
    const double t = now();
    for (ChannelId id : std::vector<ChannelId>(onClock_)) {
        Channel& c = plays_.at(id);
        if (c.clock.stopped() || c.completed || c.clock.ended(t)) continue;
        Clip& source = clip(c.sound);
        const double from = c.clock.position(t);
        const int loops = c.clock.loopsLeft(t);
        if (startMusic(id, c, source, from, loops)) continue;
        if (loops > 0 && from != c.startMs) {
            // The rest of this pass first; the passes after it start where the play started.
            c.passesAfter = loops;
            startChunk(id, c, source, from, 0);
        } else {
            startChunk(id, c, source, from, loops);
        }
    }
}

SdlSound::~SdlSound() {
    if (!mixer_) return;
    mixer_->onChannelFinished(nullptr);
    mixer_->onMusicFinished(nullptr);
    mixer_->halt(-1);
    mixer_->haltMusic();
    for (auto& [id, c] : plays_)
        if (c.slice) mixer_->freeChunk(c.slice);
    for (auto& [name, clip] : clips_) {
        if (clip.decoding.valid() && !clip.chunkTried) clip.chunk = clip.decoding.get();
        if (clip.chunk) mixer_->freeChunk(clip.chunk);
        if (clip.music) mixer_->freeMusic(clip.music);
    }
    takeFinished();
    mixer_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlSound::Clip& SdlSound::clip(const std::string& name) const {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    Clip c;
    c.path = soundFilePath(dir_, name, kFiles);
    if (!device_) {
        c.lengthMs = soundFileLengthMs(c.path, kFiles);
        return clips_.emplace(name, c).first->second;
    }
    const double headerMs = streamed_.count(name) ? 0 : soundFileLengthMs(c.path, kFiles);
    c.late = headerMs / 1000.0 * frequency_ * bytesPerFrame_ > kLongSoundBytes;
    if (streamed_.count(name) || c.late) {
        // The stream reads the header now and the samples as they play.
        std::string why;
        SDL_RWops* rw = RwopsFiles::openRwops(c.path, why);
        MixerMusic* music = rw ? mixer_->loadMusic(rw) : nullptr;
        if (music) c.lengthMs = SdlMixer::musicSeconds(music) * 1000.0;
        if (streamed_.count(name))
            c.music = music;
        else if (music)
            mixer_->freeMusic(music);
    }
    Clip& out = clips_.emplace(name, c).first->second;
    if (!out.music && !out.late) chunkOf(out);
    return out;
}

void SdlSound::decodeAhead() {
#if !defined(__EMSCRIPTEN__)
    if (!device_) return;
    // Decoding a long sound whole holds up a frame; played once already, it is likely played
    // again (the ambience, at every level start).
    for (const std::string& name : toDecodeAhead_) {
        Clip& c = clip(name);
        if (!c.late || c.chunkTried || c.decoding.valid()) continue;
        c.decoding = std::async(std::launch::async, [path = c.path, to = mixer_->spec()] {
                         std::string why;
                         SDL_RWops* rw = RwopsFiles::openRwops(path, why);
                         return rw ? SdlMixer::loadChunk(rw, to) : nullptr;
                     }).share();
    }
#endif
    toDecodeAhead_.clear();
}

MixerChunk* SdlSound::chunkOf(Clip& c) const {
    if (c.chunkTried) return c.chunk;
    c.chunkTried = true;
    std::string why;
    SDL_RWops* rw = nullptr;
    if (c.decoding.valid()) {
        c.chunk = c.decoding.get();  // waits for the rest, if any, as loading here would
    } else {
        rw = RwopsFiles::openRwops(c.path, why);
        c.chunk = rw ? mixer_->loadChunk(rw) : nullptr;
    }
    if (c.chunk)
        c.lengthMs = double(c.chunk->alen / Uint32(bytesPerFrame_)) * 1000.0 / frequency_;
    else
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Sound %s: %s", c.path.c_str(),
                    rw || c.decoding.valid() ? SDL_GetError() : why.c_str());
    return c.chunk;
}

bool SdlSound::samplesReady(const std::string& name) const {
    if (!device_) return false;
    const Clip& c = clip(name);
    if (c.chunkTried) return c.chunk != nullptr;
    return c.decoding.valid() &&
           c.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready &&
           c.decoding.get() != nullptr;
}

double SdlSound::lengthMs(const std::string& name) const {
    return clip(name).lengthMs;
}

int SdlSound::freeMixerChannel() {
    for (size_t m = 0; m < mixerOwner_.size(); ++m)
        if (mixerOwner_[m] == 0) return int(m);
    // A mixer channel is free for us only once its end has been taken from the queue, so a late
    // end can never be mistaken for the end of a newer play on the same channel.
    const size_t grown = mixerOwner_.size() * 2;
    mixer_->allocateChannels(int(grown));
    mixerOwner_.resize(grown, 0);
    applyVolume(*mixer_, volume_);
    return int(grown / 2);
}

ChannelId SdlSound::play(const std::string& name, double startMs, int loops) {
    Clip& source = clip(name);
    const ChannelId id = next_++;
    Channel& c = plays_[id];
    c.sound = name;
    c.startMs = startMs;
    c.loops = loops;
    c.clock = ChannelClock(startMs, source.lengthMs, loops, now());
    onClock_.push_back(id);  // until the mixer takes it
    if (!device_) return id;
    if (startMusic(id, c, source, c.startMs, c.loops)) return id;
    const bool decoded =
        source.decoding.valid() &&
        source.decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    if (!source.chunkTried && source.late && !decoded) {
        c.waiting = true;
        waiting_.push_back(id);
        return id;
    }
    startChunk(id, c, source, c.startMs, c.loops);
    return id;
}

// The stream plays the loops from 0 only: a play that loops back to a later start takes a chunk.
bool SdlSound::startMusic(ChannelId id, Channel& c, Clip& source, double fromMs, int loops) {
    if (!source.music || musicOwner_ != 0 || (loops > 0 && c.startMs > 0)) return false;
    if (fromMs >= source.lengthMs) return false;  // past the end: ends at once, by the clock
    if (mixer_->fadeInMusic(source.music, std::max(loops, 0), 0, std::max(fromMs, 0.0) / 1000.0) !=
        0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Sound %s did not start: %s", c.sound.c_str(),
                    SDL_GetError());
        return false;
    }
    c.onMusic = true;
    musicOwner_ = id;
    std::erase(onClock_, id);
    return true;
}

void SdlSound::startChunk(ChannelId id, Channel& c, Clip& source, double fromMs, int loops) {
    MixerChunk* chunk = chunkOf(source);
    if (!chunk) return;
    const Uint32 frame = Uint32(bytesPerFrame_);
    const Uint32 offset = Uint32(std::max(fromMs, 0.0) * frequency_ / 1000.0) * frame;
    if (offset >= chunk->alen) return;  // past the end: ends at once
    c.slice = SdlMixer::chunkOf(chunk->abuf + offset, chunk->alen - offset);
    const int m = c.slice ? freeMixerChannel() : -1;
    if (m >= 0 && mixer_->play(m, c.slice, std::max(loops, 0)) == m) {
        c.mixer = m;
        mixerOwner_[size_t(m)] = id;
        std::erase(onClock_, id);
    } else {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Sound %s did not start: %s", c.sound.c_str(),
                    SDL_GetError());
        if (c.slice) mixer_->freeChunk(c.slice);
        c.slice = nullptr;
    }
}

double SdlSound::position(ChannelId ch) const {
    auto it = plays_.find(ch);
    if (it == plays_.end()) return 0;
    const Channel& c = it->second;
    if (c.completed) return c.clock.length();
    // The mixer may still be on its last samples when the clock says the loops are over.
    if ((c.mixer >= 0 || c.onMusic) && c.clock.ended(now())) return c.clock.length() - 1e-3;
    return c.clock.position(now());
}

bool SdlSound::playing(ChannelId ch) const {
    auto it = plays_.find(ch);
    if (it == plays_.end()) return false;
    const Channel& c = it->second;
    if (c.clock.stopped() || c.completed) return false;
    // A play on the mixer lasts until the mixer says it is over; any other ends by the clock.
    return c.mixer >= 0 || c.onMusic || !c.clock.ended(now());
}

std::string SdlSound::soundOf(ChannelId ch) const {
    auto it = plays_.find(ch);
    return it == plays_.end() ? std::string() : it->second.sound;
}

void SdlSound::stop(ChannelId ch) {
    auto it = plays_.find(ch);
    if (it == plays_.end() || it->second.clock.stopped() || it->second.completed) return;
    Channel& c = it->second;
    c.clock.stop(now());
    c.onComplete = nullptr;
    // The halt queues the channel's end like any other; pump frees it, and reports nothing.
    if (c.mixer >= 0) mixer_->halt(c.mixer);
    if (c.onMusic) mixer_->haltMusic();
}

void SdlSound::onComplete(ChannelId ch, std::function<void()> fn) {
    if (auto it = plays_.find(ch); it != plays_.end() && !it->second.clock.stopped())
        it->second.onComplete = std::move(fn);
}

void SdlSound::release(ChannelId ch) {
    auto it = plays_.find(ch);
    if (it == plays_.end() || it->second.released) return;
    it->second.released = true;
    if (!forgetIfDone(ch)) released_.push_back(ch);
}

bool SdlSound::forgetIfDone(ChannelId id) {
    auto it = plays_.find(id);
    if (it == plays_.end()) return true;
    const Channel& c = it->second;
    if (!c.released || !(c.clock.stopped() || c.completed)) return false;
    // A halted play's end is still in the mixer's queue until the next step takes it.
    if (c.mixer >= 0 || c.onMusic || c.slice || c.waiting) return false;
    if (std::find(onClock_.begin(), onClock_.end(), id) != onClock_.end()) return false;
    plays_.erase(it);
    return true;
}

void SdlSound::setVolume(double v) {
    volume_ = std::clamp(v, 0.0, 1.0);
    if (device_) applyVolume(*mixer_, volume_);
}

void SdlSound::unhook(Channel& c) {
    if (c.mixer >= 0) mixerOwner_[size_t(c.mixer)] = 0;
    if (c.onMusic) musicOwner_ = 0;
    c.onMusic = false;
    c.mixer = -1;
    if (c.slice) mixer_->freeChunk(c.slice);
    c.slice = nullptr;
}

void SdlSound::complete(Channel& c) {
    if (c.clock.stopped() || c.completed) return;
    c.completed = true;
    if (c.onComplete) engine_.post(std::exchange(c.onComplete, nullptr));
}

void SdlSound::pump() {
    for (int m : takeFinished()) {
        const ChannelId owner = m == kMusicFinished                        ? musicOwner_
                                : m < 0 || size_t(m) >= mixerOwner_.size() ? 0
                                                                           : mixerOwner_[size_t(m)];
        if (owner == 0) continue;
        auto it = plays_.find(owner);
        if (it == plays_.end()) continue;
        Channel& c = it->second;
        unhook(c);
        if (c.passesAfter > 0 && !c.clock.stopped()) {
            const int passes = std::exchange(c.passesAfter, 0);
            startChunk(owner, c, clip(c.sound), c.startMs, passes - 1);
            if (c.mixer >= 0) continue;
        }
        complete(c);
    }
    // Long sounds played since the last step: loaded now, unless stopped already.
    for (ChannelId id : std::exchange(waiting_, {})) {
        Channel& c = plays_.at(id);
        c.waiting = false;
        if (!c.clock.stopped() && !c.completed)
            startChunk(id, c, clip(c.sound), c.startMs, c.loops);
    }
    // Plays the mixer does not carry (no device, a sound that did not load) end by the clock.
    std::erase_if(onClock_, [this](ChannelId id) {
        Channel& c = plays_.at(id);
        if (!c.completed && c.clock.ended(now())) complete(c);
        return c.clock.stopped() || c.completed;
    });
    std::erase_if(released_, [this](ChannelId id) { return forgetIfDone(id); });
}

}  // namespace tenring
