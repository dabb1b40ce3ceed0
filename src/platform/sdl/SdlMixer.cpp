/*
 * Mixes one music stream and a set of sound channels into the device's buffer. SDL's audio thread
 * enters through deviceCallback, and mix() lays down silence, adds the music and then adds the
 * channels. Sounds are decoded and converted whole when loaded, while music is read and converted
 * piece by piece during the mix. Channels, volumes, hooks and the current music are shared with
 * the callback, so the other methods touch them between lock() and unlock(). The finished hooks
 * run inside that lock or inside the callback, on whichever thread ended the sound, and should be
 * short.
 */
#include "platform/sdl/SdlMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/OggStream.h"
#include "platform/sdl/SoundStream.h"

namespace tenring {

// While the mixer's music_ points here, the audio callback reads the stream and changes the
// converter and the flag; other code must stop the music before touching them.
struct MixerMusic {
    std::unique_ptr<SoundStream> stream;
    // Null when the file's samples are the output's own rate, channels and format.
    SDL_AudioStream* convert = nullptr;
    std::vector<Uint8> decoded;  // the file's samples on their way to `convert`
    bool flushed = false;        // the converter has the pass's last samples
    ~MixerMusic() {
        if (convert) SDL_FreeAudioStream(convert);
    }
};

namespace {

void deviceCallback(void* mixer, Uint8* stream, int len) {
    static_cast<SdlMixer*>(mixer)->mix(stream, len);
}

int clampVolume(int v) {
    return std::clamp(v, 0, SdlMixer::kMaxVolume);
}

// Converts `len` bytes at `*buf` (SDL's allocation, grown here as the conversion needs) in place;
// the converted length, or -1 (the buffer freed).
int convertInPlace(Uint8** buf, Uint32 len, const SDL_AudioSpec& from, const SDL_AudioSpec& to) {
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, from.format, from.channels, from.freq, to.format,
                                        to.channels, to.freq);
    if (built < 0) {
        SDL_free(*buf);
        return -1;
    }
    // Zero means the formats already match, so the buffer stays as it is.
    if (built == 0) return int(len);
    // The conversion works in place and may need more room on the way than its input or result:
    // with a len_mult of 4, 1000 bytes need a buffer of 4000.
    auto* grown = static_cast<Uint8*>(SDL_realloc(*buf, size_t(len) * size_t(cvt.len_mult)));
    if (!grown) {
        SDL_free(*buf);
        SDL_OutOfMemory();
        return -1;
    }
    cvt.buf = grown;
    cvt.len = int(len);
    if (SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(grown);
        return -1;
    }
    // What the conversion grew past its result goes back.
    auto* fitted = static_cast<Uint8*>(SDL_realloc(grown, size_t(std::max(cvt.len_cvt, 1))));
    *buf = fitted ? fitted : grown;
    return cvt.len_cvt;
}

// An Ogg Vorbis file decoded whole, as 16-bit samples at its own rate and channels.
bool decodeOgg(SDL_RWops* rw, Uint8** buf, Uint32* len, SDL_AudioSpec* spec) {
    auto stream = OggStream::open(rw);
    if (!stream) return false;
    const int channels = stream->spec().channels;
    const uint64_t frames = stream->frames();
    const size_t bytes = size_t(frames) * size_t(channels) * sizeof(int16_t);
    // At least one byte is asked for, so an empty file still gets a buffer and null means only
    // that memory ran out.
    auto* samples = static_cast<int16_t*>(SDL_malloc(std::max<size_t>(bytes, 1)));
    if (!samples) {
        SDL_OutOfMemory();
        return false;
    }
    uint64_t got = 0;
    // Up to 65536 frames are asked for at a time, which keeps the count within an int. If the
    // stream ends early, the length is taken from the frames really read.
    while (got < frames) {
        const int n = stream->read(samples + got * uint64_t(channels),
                                   int(std::min<uint64_t>(frames - got, 1 << 16)));
        if (n <= 0) break;
        got += uint64_t(n);
    }
    *buf = reinterpret_cast<Uint8*>(samples);
    *len = Uint32(got * uint64_t(channels) * sizeof(int16_t));
    *spec = stream->spec();
    return true;
}

}  // namespace

SdlMixer::SdlMixer(const SDL_AudioSpec& spec) : spec_(spec) {
    // 16-bit stereo gives 16 / 8 * 2 = 4 bytes a frame.
    frameBytes_ = int(SDL_AUDIO_BITSIZE(spec_.format) / 8) * spec_.channels;
    // Unsigned samples rest at the middle of their range, not at 0.
    spec_.silence = SDL_AUDIO_ISSIGNED(spec_.format) ? 0 : 0x80;
    // Room for one device buffer, but at least 512 frames; mixMusic takes longer requests in
    // several pieces.
    const size_t frames = std::max<size_t>(spec_.samples, 512);
    musicBuffer_.resize(frames * size_t(frameBytes_));
}

std::unique_ptr<SdlMixer> SdlMixer::openDevice(int frequency, int channels, int samples) {
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(channels);
    want.samples = Uint16(samples);
    want.callback = deviceCallback;
    // Made before the device is opened, because the callback needs its address as user data.
    auto mixer = std::make_unique<SdlMixer>(want);
    want.userdata = mixer.get();
    // SDL converts to what the device takes: the mix is always in the format asked for.
    SDL_AudioSpec have{};
    mixer->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (mixer->device_ == 0) return nullptr;
    // SDL opens a device paused; the callback starts from here, when device_ is already set and
    // lock() works.
    SDL_PauseAudioDevice(mixer->device_, 0);
    return mixer;
}

SdlMixer::~SdlMixer() {
    // Closing ends the callbacks, so it has to come before the channels and buffers are destroyed.
    // Chunks and music still loaded are not freed here.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlMixer::lock() const {
    // Without a device no SDL callback runs, so there is nothing to hold off.
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlMixer::unlock() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

MixerChunk* SdlMixer::loadChunk(SDL_RWops* rw, const SDL_AudioSpec& to) {
    if (!rw) return nullptr;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    SDL_AudioSpec from{};
    if (SoundStream::isOgg(rw)) {
        if (!decodeOgg(rw, &buf, &len, &from)) return nullptr;
    } else if (!SDL_LoadWAV_RW(rw, 1, &from, &buf, &len)) {
        return nullptr;
    }
    // On failure the buffer has already been freed, so nothing is left to release.
    const int converted = convertInPlace(&buf, len, from, to);
    if (converted < 0) return nullptr;
    return new MixerChunk{buf, Uint32(converted), true};
}

// The samples stay the caller's: they must outlive the chunk and already be in the output's
// format, as nothing converts them.
MixerChunk* SdlMixer::chunkOf(Uint8* samples, Uint32 bytes) {
    return new MixerChunk{samples, bytes, false};
}

void SdlMixer::freeChunk(MixerChunk* chunk) {
    if (!chunk) return;
    lock();
    // Channels still playing the chunk let go of it before its memory is freed, or the callback
    // would read freed samples. The finished hook is not called for them.
    for (Channel& c : channels_)
        if (c.chunk == chunk) c.chunk = nullptr;
    unlock();
    if (chunk->owned) SDL_free(chunk->abuf);
    delete chunk;
}

void SdlMixer::allocateChannels(int count) {
    lock();
    // Resizing can move the channels in memory, so the callback must be held off. Channels cut off
    // at the end stop without their hook.
    channels_.resize(size_t(std::max(count, 0)));
    unlock();
}

int SdlMixer::play(int channel, MixerChunk* chunk, int loops) {
    if (!chunk) return -1;
    lock();
    // A negative channel asks for the first idle one; if all are busy it becomes -1 and the call
    // fails below.
    if (channel < 0) {
        const auto free = std::find_if(channels_.begin(), channels_.end(),
                                       [](const Channel& c) { return c.chunk == nullptr; });
        channel = free == channels_.end() ? -1 : int(free - channels_.begin());
    }
    if (channel >= 0 && size_t(channel) < channels_.size()) {
        // The sound being replaced is reported as finished before the new one takes its place.
        if (channels_[size_t(channel)].chunk) finishChannel(channel);
        Channel& c = channels_[size_t(channel)];
        c.chunk = chunk;
        c.at = 0;
        // Counts repeats after the first pass: 0 plays once, 2 plays three times, and a negative
        // number repeats until stopped.
        c.loopsLeft = loops;
    } else {
        SDL_SetError("no free mixer channel");
        channel = -1;
    }
    unlock();
    return channel;
}

// The caller holds the lock or is the callback. The channel is cleared first, so the hook finds it
// idle.
void SdlMixer::finishChannel(int channel) {
    channels_[size_t(channel)].chunk = nullptr;
    if (channelFinished_) channelFinished_(channel);
}

void SdlMixer::halt(int channel) {
    lock();
    for (size_t i = 0; i < channels_.size(); ++i)
        if ((channel < 0 || size_t(channel) == i) && channels_[i].chunk) finishChannel(int(i));
    unlock();
}

int SdlMixer::playing(int channel) const {
    lock();
    int n = 0;
    for (size_t i = 0; i < channels_.size(); ++i)
        if ((channel < 0 || size_t(channel) == i) && channels_[i].chunk) ++n;
    unlock();
    return n;
}

void SdlMixer::setVolume(int channel, int volume) {
    lock();
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channel < 0 || size_t(channel) == i) channels_[i].volume = clampVolume(volume);
    unlock();
}

// A negative volume only reads the level. The level is one of the mixer's own fields, passed by
// reference so that it is read and changed under one lock.
int SdlMixer::exchangeVolume(int& level, int volume) {
    lock();
    const int before = level;
    if (volume >= 0) level = clampVolume(volume);
    unlock();
    return before;
}

int SdlMixer::masterVolume(int volume) {
    return exchangeVolume(master_, volume);
}

void SdlMixer::onChannelFinished(ChannelFinished hook) {
    lock();
    channelFinished_ = hook;
    unlock();
}

MixerMusic* SdlMixer::loadMusic(SDL_RWops* rw) {
    auto stream = SoundStream::open(rw);
    if (!stream) return nullptr;
    auto music = std::make_unique<MixerMusic>();
    const SDL_AudioSpec& from = stream->spec();
    if (from.freq != spec_.freq || from.format != spec_.format || from.channels != spec_.channels) {
        music->convert = SDL_NewAudioStream(from.format, from.channels, from.freq, spec_.format,
                                            spec_.channels, spec_.freq);
        if (!music->convert) return nullptr;
        // Room for as many source frames as the music buffer has output frames: with 2048 bytes of
        // 16-bit stereo that is 512 frames, or 1024 bytes of 16-bit mono.
        music->decoded.resize(musicBuffer_.size() / size_t(frameBytes_) *
                              size_t(stream->bytesPerFrame()));
    }
    music->stream = std::move(stream);
    return music.release();
}

void SdlMixer::freeMusic(MixerMusic* music) {
    if (!music) return;
    lock();
    // Stopped without the finished hook. After the unlock the callback can no longer reach the
    // music, so it can be deleted.
    if (music_ == music) stopMusic();
    unlock();
    delete music;
}

// 441000 frames at 44100 Hz make 10 seconds.
double SdlMixer::musicSeconds(const MixerMusic* music) {
    return double(music->stream->frames()) / music->stream->spec().freq;
}

int SdlMixer::fadeInMusic(MixerMusic* music, int loops, int fadeInMs, double fromSeconds) {
    if (!music) return -1;
    lock();
    // The music may be the very one now playing, and its stream must not be moved while the
    // callback reads it. If the seek then fails, nothing is playing.
    if (music_) stopMusic();
    unlock();
    // Not playing now: the seek reads the file on this thread, outside the device's lock.
    const auto frame = uint64_t(std::max(fromSeconds, 0.0) * music->stream->spec().freq);
    if (!music->stream->seek(frame)) {
        SDL_SetError("the music cannot seek to %.3f s", fromSeconds);
        return -1;
    }
    // Samples left from an earlier play would otherwise be heard before the new start.
    if (music->convert) SDL_AudioStreamClear(music->convert);
    music->flushed = false;
    lock();
    music_ = music;
    musicLoopsLeft_ = loops;
    // 1500 ms at 48000 Hz make 72000 frames. The product is taken in 64 bits, since a minute at
    // that rate already passes the range of an int.
    fadeFrames_ = Uint32(std::max(fadeInMs, 0) * Sint64(spec_.freq) / 1000);
    fadedFrames_ = 0;
    unlock();
    return 0;
}

void SdlMixer::stopMusic() {
    music_ = nullptr;
}

void SdlMixer::haltMusic() {
    lock();
    if (music_) {
        stopMusic();
        // Called only if music was playing, and after it was cleared, so the hook sees it stopped.
        if (musicFinished_) musicFinished_();
    }
    unlock();
}

bool SdlMixer::playingMusic() const {
    lock();
    const bool on = music_ != nullptr;
    unlock();
    return on;
}

int SdlMixer::musicVolume(int volume) {
    return exchangeVolume(musicVolume_, volume);
}

void SdlMixer::onMusicFinished(MusicFinished hook) {
    lock();
    musicFinished_ = hook;
    unlock();
}

// Gives up to `len` bytes in the output's format, or 0 when the music is over. It may give fewer
// at the end of a pass; mixMusic then calls again for the rest.
int SdlMixer::readMusic(Uint8* out, int len) {
    SoundStream& stream = *music_->stream;
    // A pass that ends loops back to 0 while loops are left; a stream that gives nothing even
    // from its start ends there.
    bool rewound = false;
    auto rewind = [&] {
        if (musicLoopsLeft_ == 0 || rewound || !stream.seek(0)) return false;
        // A negative count is left alone and so loops without end.
        if (musicLoopsLeft_ > 0) --musicLoopsLeft_;
        rewound = true;
        return true;
    };
    if (!music_->convert) {
        const int frames = len / frameBytes_;
        for (;;) {
            const int n = stream.read(out, frames);
            if (n > 0) return n * frameBytes_;
            if (!rewind()) return 0;
        }
    }
    SDL_AudioStream* convert = music_->convert;
    for (;;) {
        // Output is taken once the converter holds a full request, or, after the flush, whatever
        // remains of the pass.
        if (music_->flushed || SDL_AudioStreamAvailable(convert) >= len) {
            const int got = SDL_AudioStreamGet(convert, out, len);
            if (got > 0) return got;
            if (!music_->flushed) return 0;
            // The converter is emptied after its last samples so that the next pass starts fresh.
            SDL_AudioStreamClear(convert);
            music_->flushed = false;
            if (!rewind()) return 0;
            continue;
        }
        std::vector<Uint8>& decoded = music_->decoded;
        const int n = stream.read(decoded.data(), int(decoded.size()) / stream.bytesPerFrame());
        if (n > 0) {
            SDL_AudioStreamPut(convert, decoded.data(), n * stream.bytesPerFrame());
        } else {
            // Resampling holds some samples back until more input comes; flushing lets them out at
            // the end of the pass.
            SDL_AudioStreamFlush(convert);
            music_->flushed = true;
        }
    }
}

void SdlMixer::mixMusic(Uint8* stream, int len) {
    for (int done = 0; music_ && done < len;) {
        const int want = std::min(len - done, int(musicBuffer_.size()));
        const int got = readMusic(musicBuffer_.data(), want);
        // The rest of the buffer keeps the silence that mix() wrote.
        if (got <= 0) {
            stopMusic();
            if (musicFinished_) musicFinished_();
            return;
        }
        int volume = musicVolume_;
        if (fadedFrames_ < fadeFrames_) {
            // One volume serves the whole piece, from the frames faded before it: at 12000 of
            // 48000 frames a music volume of 100 gives 25.
            volume = int(Sint64(musicVolume_) * fadedFrames_ / fadeFrames_);
            fadedFrames_ += Uint32(got / frameBytes_);
        }
        SDL_MixAudioFormat(stream + done, musicBuffer_.data(), spec_.format, Uint32(got), volume);
        done += got;
    }
}

void SdlMixer::mix(Uint8* stream, int len) {
    // The mixing calls add to what is in the buffer, so it must start as silence.
    std::memset(stream, spec_.silence, size_t(len));
    mixMusic(stream, len);
    for (size_t i = 0; i < channels_.size(); ++i) {
        Channel& c = channels_[i];
        const int volume = c.volume * master_ / kMaxVolume;
        // A pass that ends inside the buffer goes on from the chunk's start while loops are left.
        for (int done = 0; c.chunk && done < len;) {
            // Takes the smaller of what is left of the chunk and of the buffer. With 100 bytes
            // left in a looping 1000-byte chunk and 400 to fill, it mixes 100, goes back to the
            // start and mixes 300.
            const Uint32 n = std::min(c.chunk->alen - c.at, Uint32(len - done));
            SDL_MixAudioFormat(stream + done, c.chunk->abuf + c.at, spec_.format, n, volume);
            c.at += n;
            done += int(n);
            if (c.at < c.chunk->alen) continue;
            // An empty chunk ends here even when set to loop, because it would never fill the
            // buffer and the loop would not end.
            if (c.loopsLeft == 0 || c.chunk->alen == 0) {
                finishChannel(int(i));
            } else {
                if (c.loopsLeft > 0) --c.loopsLeft;
                c.at = 0;
            }
        }
    }
}

}  // namespace tenring
