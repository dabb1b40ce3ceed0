// sndgen: renders one sound recipe (.snd) at 44100 Hz into Ogg Vorbis (OUT.ogg, as the game ships
// its sounds) or a 16-bit PCM WAV (any other name).
//
//   sndgen RECIPE.snd OUT.ogg|OUT.wav
//
// Sections: 1 recipe model, 2 value parsing, 3 statement parsing, 4 oscillators and filters,
// 5 note rendering, 6 effects, 7 mixing and output, 8 main.
//
// A recipe is one statement per line; '#' at the start of a word starts a comment. Statements are a
// keyword followed by key=value words; pattern and seq lines end in ':' and a list of steps.
//
// clang-format off
//   sound      length=auto|T channels=1|2 loop=0|1 peak=DB fade=T tempo=BPM seed=N  (first)
//   reverb     room=0..1 damp=0..1 width=0..1 predelay=T
//   echo       time=T feedback=0..1 tone=HZ spread=T
//   instrument NAME pan=P gain=G reverb=SEND echo=SEND note=NOTE freq=HZ dur=T
//   layer      (adds a sound source to the last instrument; keys in layerKeys())
//   hit        NAME at=T note=NOTE freq=HZ dur=T vel=V pan=P pitch=SEMITONES
//   pattern    NAME : steps
//   seq        NAME at=T step=T repeat=N gate=F vel=V transpose=SEMITONES pan=P pattern=NAME : steps
//   scatter    NAME from=T to=T count=N seed=N curve=C note=A..B freq=A..B pitch=A..B vel=A..B
//              pan=A..B dur=A..B burst=A..B gap=T burststep=SEMITONES
// clang-format on
//
// Times are seconds unless suffixed: 12ms, 0.5s, 3b (beats at the tempo), 2bar (four beats).
// Steps: note names (C4, F#3, Bb2) joined by '+' for chords, 'x' for the instrument's own pitch,
// '-' holds the previous step, '.' rests, '|' is decoration; '@V' after a step sets its velocity.
// A looping sound folds everything that rings past its length back onto its start, so the file
// repeats without a seam.

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <numbers>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sndfile.h>

namespace {

constexpr double kRate = 44100.0;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// ---------------------------------------------------------------- 1 recipe model

enum class Wave { Sine, Triangle, Saw, Square, Noise, Pink, Brown, Metal };
enum class FilterKind { None, Lowpass, Highpass, Bandpass, Notch };
enum class LfoShape { Sine, Random };

struct Layer {
    Wave wave = Wave::Sine;
    double level = 1;
    double ratio = 1;      // of the note's pitch
    double fixedFreq = 0;  // a pitch of its own, ignoring the note
    double detune = 0;     // cents
    int voices = 1;
    double spread = 0;  // cents across the unison voices
    double pw = 0.5;
    double start = 0;  // delay after the note starts
    double attack = 0.001, decay = 0, sustain = 1, release = 0.05;
    bool powerFades = false;  // quarter-sine attack and release that cross-fade at equal power
    double glide = 1, glideTime = 0.05;  // pitch starts at glide x and settles exponentially
    double vib = 0, vibRate = 5;         // semitones, Hz
    double fm = 0, fmRatio = 1, fmDecay = 0;
    FilterKind filter = FilterKind::None;
    double cutoff = 1000, q = 0.707, cutFrom = 0, cutTime = 0.1, keytrack = 0;
    int poles = 2;
    double lfoRate = 0, lfoCut = 0, lfoAmp = 0;
    LfoShape lfoShape = LfoShape::Sine;
    double drive = 0;
    double pan = 0;
};

struct Instrument {
    std::string name;
    double pan = 0, gain = 1, reverb = 0, echo = 0;
    double freq = 440, dur = 0.2;
    std::vector<Layer> layers;
    int line = 0;
};

struct Event {
    std::size_t instrument = 0;
    double at = 0, freq = 440, dur = 0.2, vel = 1, pan = 0;
};

struct ReverbSpec {
    bool on = false;
    double room = 0.6, damp = 0.4, width = 1, predelay = 0.01;
};

struct EchoSpec {
    bool on = false;
    double time = 0.25, feedback = 0.35, tone = 3000, spread = 0.02;
};

struct Recipe {
    bool declared = false;
    double length = -1;  // seconds; below 0 ends the sound where it falls silent
    int channels = 1;
    bool loop = false;
    double peakDb = -1;
    double fade = 0.01;  // fade-out at the end of a sound that does not loop
    double tempo = 120;
    std::uint32_t seed = 1;
    ReverbSpec reverb;
    EchoSpec echo;
    std::vector<Instrument> instruments;
    std::vector<Event> events;
    std::map<std::string, std::vector<std::string>> patterns;
};

// ---------------------------------------------------------------- 2 value parsing

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

double number(const std::string& v) {
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (v.empty() || end != v.c_str() + v.size() || !std::isfinite(d))
        throw Fault("'" + v + "' is not a number");
    return d;
}

double numberIn(const std::string& v, double lo, double hi) {
    const double d = number(v);
    if (d < lo || d > hi) {
        std::ostringstream s;
        s << "'" << v << "' is outside " << lo << " to " << hi;
        throw Fault(s.str());
    }
    return d;
}

int wholeIn(const std::string& v, int lo, int hi) {
    const double d = numberIn(v, lo, hi);
    if (d != std::floor(d)) throw Fault("'" + v + "' is not a whole number");
    return int(d);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

double seconds(const std::string& v, double tempo) {
    const double beat = 60.0 / tempo;
    if (endsWith(v, "ms")) return number(v.substr(0, v.size() - 2)) / 1000.0;
    if (endsWith(v, "bar")) return number(v.substr(0, v.size() - 3)) * 4 * beat;
    if (endsWith(v, "b")) return number(v.substr(0, v.size() - 1)) * beat;
    if (endsWith(v, "s")) return number(v.substr(0, v.size() - 1));
    return number(v);
}

double duration(const std::string& v, double tempo) {
    const double t = seconds(v, tempo);
    if (t < 0) throw Fault("'" + v + "' is a negative time");
    return t;
}

// A note name as a pitch in Hz: C4 is middle C, A4 is 440 Hz.
double noteFreq(const std::string& v) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (v.size() < 2 || v[0] < 'A' || v[0] > 'G') throw Fault("'" + v + "' is not a note name");
    int semi = kSemitone[v[0] - 'A'];
    std::size_t i = 1;
    if (v[i] == '#')
        semi += 1, ++i;
    else if (v[i] == 'b')
        semi -= 1, ++i;
    if (i >= v.size()) throw Fault("'" + v + "' has no octave");
    char* end = nullptr;
    const long octave = std::strtol(v.c_str() + i, &end, 10);
    if (end != v.c_str() + v.size() || octave < -1 || octave > 9)
        throw Fault("'" + v + "' is not a note name");
    const int midi = int(octave + 1) * 12 + semi;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

struct Range {
    double lo = 0, hi = 0;
};

Range range(const std::string& v, const std::function<double(const std::string&)>& one) {
    const auto dots = v.find("..");
    if (dots == std::string::npos) {
        const double d = one(v);
        return {d, d};
    }
    Range r{one(v.substr(0, dots)), one(v.substr(dots + 2))};
    if (r.hi < r.lo) throw Fault("range '" + v + "' runs backwards");
    return r;
}

template <class T>
T choice(const std::string& v, const std::map<std::string, T>& names) {
    const auto it = names.find(v);
    if (it != names.end()) return it->second;
    std::string known;
    for (const auto& [name, value] : names) known += (known.empty() ? "" : ", ") + name;
    throw Fault("'" + v + "' is not one of " + known);
}

// ---------------------------------------------------------------- 3 statement parsing

using Setter = std::function<void(const std::string&)>;
using KeyTable = std::map<std::string, Setter>;

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

void applyKeys(const std::string& what, const std::vector<std::string>& args, std::size_t from,
               const KeyTable& keys) {
    for (std::size_t i = from; i < args.size(); ++i) {
        const auto eq = args[i].find('=');
        if (eq == std::string::npos || eq == 0)
            throw Fault(what + ": expected key=value, found '" + args[i] + "'");
        const std::string key = args[i].substr(0, eq);
        const auto it = keys.find(key);
        if (it == keys.end()) {
            std::string known;
            for (const auto& [name, setter] : keys) known += (known.empty() ? "" : ", ") + name;
            throw Fault(what + " has no key '" + key + "' (known: " + known + ")");
        }
        try {
            it->second(args[i].substr(eq + 1));
        } catch (const Fault& f) {
            throw Fault(what + " " + key + ": " + f.what());
        }
    }
}

class Parser {
  public:
    explicit Parser(Recipe& r) : r_(r) {}

    void statement(const std::string& line) {
        const auto colon = line.find(':');
        const auto head = words(line.substr(0, colon));
        const auto steps =
            colon == std::string::npos ? std::vector<std::string>{} : words(line.substr(colon + 1));
        if (head.empty()) throw Fault("a list of steps needs a statement before ':'");
        const std::string& kw = head[0];
        if (!r_.declared && kw != "sound") throw Fault("the first statement must be 'sound'");
        if (kw != "pattern" && kw != "seq" && colon != std::string::npos)
            throw Fault("'" + kw + "' takes no list of steps");

        using Handler =
            void (Parser::*)(const std::vector<std::string>&, const std::vector<std::string>&);
        static const std::map<std::string, Handler> kHandlers = {
            {"sound", &Parser::sound},     {"reverb", &Parser::reverb},
            {"echo", &Parser::echo},       {"instrument", &Parser::instrument},
            {"layer", &Parser::layer},     {"hit", &Parser::hit},
            {"pattern", &Parser::pattern}, {"seq", &Parser::seq},
            {"scatter", &Parser::scatter},
        };
        const auto it = kHandlers.find(kw);
        if (it == kHandlers.end()) throw Fault("unknown statement '" + kw + "'");
        (this->*(it->second))(head, steps);
    }

  private:
    double time(const std::string& v) const { return seconds(v, r_.tempo); }
    double span(const std::string& v) const { return duration(v, r_.tempo); }

    void sound(const std::vector<std::string>& a, const std::vector<std::string>&) {
        if (r_.declared) throw Fault("'sound' appears twice");
        r_.declared = true;
        applyKeys(
            "sound", a, 1,
            {
                {"length", [&](auto v) { r_.length = v == "auto" ? -1 : numberIn(v, 0.01, 600); }},
                {"channels", [&](auto v) { r_.channels = wholeIn(v, 1, 2); }},
                {"loop", [&](auto v) { r_.loop = wholeIn(v, 0, 1) == 1; }},
                {"peak", [&](auto v) { r_.peakDb = numberIn(v, -40, 0); }},
                {"fade", [&](auto v) { r_.fade = numberIn(v, 0.001, 10); }},
                {"tempo", [&](auto v) { r_.tempo = numberIn(v, 20, 400); }},
                {"seed", [&](auto v) { r_.seed = std::uint32_t(wholeIn(v, 0, 1 << 30)); }},
            });
        if (r_.loop && r_.length < 0) throw Fault("a looping sound needs a length");
    }

    void reverb(const std::vector<std::string>& a, const std::vector<std::string>&) {
        auto& s = r_.reverb;
        s.on = true;
        applyKeys("reverb", a, 1,
                  {
                      {"room", [&](auto v) { s.room = numberIn(v, 0, 1); }},
                      {"damp", [&](auto v) { s.damp = numberIn(v, 0, 1); }},
                      {"width", [&](auto v) { s.width = numberIn(v, 0, 1); }},
                      {"predelay", [&](auto v) { s.predelay = std::min(span(v), 0.5); }},
                  });
    }

    void echo(const std::vector<std::string>& a, const std::vector<std::string>&) {
        auto& s = r_.echo;
        s.on = true;
        applyKeys("echo", a, 1,
                  {
                      {"time", [&](auto v) { s.time = std::clamp(span(v), 0.005, 2.0); }},
                      {"feedback", [&](auto v) { s.feedback = numberIn(v, 0, 0.95); }},
                      {"tone", [&](auto v) { s.tone = numberIn(v, 100, 20000); }},
                      {"spread", [&](auto v) { s.spread = std::min(span(v), 0.5); }},
                  });
    }

    void instrument(const std::vector<std::string>& a, const std::vector<std::string>&) {
        if (a.size() < 2 || a[1].find('=') != std::string::npos)
            throw Fault("instrument needs a name");
        for (const auto& ins : r_.instruments)
            if (ins.name == a[1])
                throw Fault("instrument '" + a[1] + "' is already defined on line " +
                            std::to_string(ins.line));
        Instrument ins;
        ins.name = a[1];
        ins.line = line_;
        applyKeys("instrument " + a[1], a, 2,
                  {
                      {"pan", [&](auto v) { ins.pan = numberIn(v, -1, 1); }},
                      {"gain", [&](auto v) { ins.gain = numberIn(v, 0, 100); }},
                      {"reverb", [&](auto v) { ins.reverb = numberIn(v, 0, 4); }},
                      {"echo", [&](auto v) { ins.echo = numberIn(v, 0, 4); }},
                      {"note", [&](auto v) { ins.freq = noteFreq(v); }},
                      {"freq", [&](auto v) { ins.freq = numberIn(v, 1, 20000); }},
                      {"dur", [&](auto v) { ins.dur = span(v); }},
                  });
        r_.instruments.push_back(std::move(ins));
    }

    static const KeyTable& noKeys() {
        static const KeyTable none;
        return none;
    }

    void layer(const std::vector<std::string>& a, const std::vector<std::string>&) {
        if (r_.instruments.empty()) throw Fault("layer before any instrument");
        Layer l;
        static const std::map<std::string, Wave> kWaves = {
            {"sine", Wave::Sine},     {"tri", Wave::Triangle}, {"saw", Wave::Saw},
            {"square", Wave::Square}, {"noise", Wave::Noise},  {"pink", Wave::Pink},
            {"brown", Wave::Brown},   {"metal", Wave::Metal},
        };
        static const std::map<std::string, FilterKind> kFilters = {
            {"none", FilterKind::None},   {"lp", FilterKind::Lowpass},
            {"hp", FilterKind::Highpass}, {"bp", FilterKind::Bandpass},
            {"notch", FilterKind::Notch},
        };
        static const std::map<std::string, LfoShape> kShapes = {
            {"sine", LfoShape::Sine},
            {"random", LfoShape::Random},
        };
        applyKeys("layer", a, 1,
                  {
                      {"wave", [&](auto v) { l.wave = choice(v, kWaves); }},
                      {"level", [&](auto v) { l.level = numberIn(v, 0, 100); }},
                      {"ratio", [&](auto v) { l.ratio = numberIn(v, 0.01, 100); }},
                      {"freq", [&](auto v) { l.fixedFreq = numberIn(v, 1, 20000); }},
                      {"note", [&](auto v) { l.fixedFreq = noteFreq(v); }},
                      {"detune", [&](auto v) { l.detune = numberIn(v, -2400, 2400); }},
                      {"voices", [&](auto v) { l.voices = wholeIn(v, 1, 16); }},
                      {"spread", [&](auto v) { l.spread = numberIn(v, 0, 1200); }},
                      {"pw", [&](auto v) { l.pw = numberIn(v, 0.01, 0.99); }},
                      {"start", [&](auto v) { l.start = span(v); }},
                      {"attack", [&](auto v) { l.attack = span(v); }},
                      {"decay", [&](auto v) { l.decay = span(v); }},
                      {"sustain", [&](auto v) { l.sustain = numberIn(v, 0, 1); }},
                      {"release", [&](auto v) { l.release = std::max(span(v), 0.001); }},
                      {"fades",
                       [&](auto v) {
                           l.powerFades = choice(
                               v, std::map<std::string, bool>{{"exp", false}, {"power", true}});
                       }},
                      {"glide", [&](auto v) { l.glide = numberIn(v, 0.01, 100); }},
                      {"glidetime", [&](auto v) { l.glideTime = std::max(span(v), 0.0001); }},
                      {"vib", [&](auto v) { l.vib = numberIn(v, 0, 24); }},
                      {"vibrate", [&](auto v) { l.vibRate = numberIn(v, 0, 200); }},
                      {"fm", [&](auto v) { l.fm = numberIn(v, 0, 100); }},
                      {"fmratio", [&](auto v) { l.fmRatio = numberIn(v, 0.01, 100); }},
                      {"fmdecay", [&](auto v) { l.fmDecay = span(v); }},
                      {"filter", [&](auto v) { l.filter = choice(v, kFilters); }},
                      {"cutoff", [&](auto v) { l.cutoff = numberIn(v, 10, 22000); }},
                      {"q", [&](auto v) { l.q = numberIn(v, 0.1, 50); }},
                      {"cutfrom", [&](auto v) { l.cutFrom = numberIn(v, 10, 22000); }},
                      {"cuttime", [&](auto v) { l.cutTime = std::max(span(v), 0.0001); }},
                      {"keytrack", [&](auto v) { l.keytrack = numberIn(v, 0, 100); }},
                      {"poles",
                       [&](auto v) {
                           l.poles = wholeIn(v, 2, 4);
                           if (l.poles == 3) throw Fault("poles is 2 or 4");
                       }},
                      {"lfo", [&](auto v) { l.lfoRate = numberIn(v, 0, 100); }},
                      {"lfoshape", [&](auto v) { l.lfoShape = choice(v, kShapes); }},
                      {"lfocut", [&](auto v) { l.lfoCut = numberIn(v, 0, 8); }},
                      {"lfoamp", [&](auto v) { l.lfoAmp = numberIn(v, 0, 1); }},
                      {"drive", [&](auto v) { l.drive = numberIn(v, 0, 50); }},
                      {"pan", [&](auto v) { l.pan = numberIn(v, -1, 1); }},
                  });
        r_.instruments.back().layers.push_back(l);
    }

    std::size_t instrumentNamed(const std::vector<std::string>& a) const {
        if (a.size() < 2 || a[1].find('=') != std::string::npos)
            throw Fault(a[0] + " needs an instrument name");
        for (std::size_t i = 0; i < r_.instruments.size(); ++i)
            if (r_.instruments[i].name == a[1]) {
                if (r_.instruments[i].layers.empty())
                    throw Fault("instrument '" + a[1] + "' has no layers");
                return i;
            }
        throw Fault("unknown instrument '" + a[1] + "'");
    }

    void hit(const std::vector<std::string>& a, const std::vector<std::string>&) {
        const std::size_t which = instrumentNamed(a);
        const Instrument& ins = r_.instruments[which];
        Event e{which, 0, ins.freq, ins.dur, 1, 0};
        double pitch = 0;
        applyKeys("hit " + a[1], a, 2,
                  {
                      {"at", [&](auto v) { e.at = time(v); }},
                      {"note", [&](auto v) { e.freq = noteFreq(v); }},
                      {"freq", [&](auto v) { e.freq = numberIn(v, 1, 20000); }},
                      {"dur", [&](auto v) { e.dur = span(v); }},
                      {"vel", [&](auto v) { e.vel = numberIn(v, 0, 10); }},
                      {"pan", [&](auto v) { e.pan = numberIn(v, -1, 1); }},
                      {"pitch", [&](auto v) { pitch = numberIn(v, -48, 48); }},
                  });
        e.freq *= std::pow(2.0, pitch / 12.0);
        r_.events.push_back(e);
    }

    void pattern(const std::vector<std::string>& a, const std::vector<std::string>& steps) {
        if (a.size() != 2) throw Fault("pattern needs just a name before ':'");
        if (steps.empty()) throw Fault("pattern '" + a[1] + "' has no steps");
        r_.patterns[a[1]] = steps;
    }

    void seq(const std::vector<std::string>& a, const std::vector<std::string>& given) {
        const std::size_t which = instrumentNamed(a);
        double at = 0, step = 60.0 / r_.tempo, gate = 1, vel = 1, transpose = 0, pan = 0;
        int repeat = 1;
        std::vector<std::string> steps = given;
        applyKeys("seq " + a[1], a, 2,
                  {
                      {"at", [&](auto v) { at = time(v); }},
                      {"step",
                       [&](auto v) {
                           step = span(v);
                           if (step <= 0) throw Fault("a step must take some time");
                       }},
                      {"repeat", [&](auto v) { repeat = wholeIn(v, 1, 10000); }},
                      {"gate", [&](auto v) { gate = numberIn(v, 0.01, 4); }},
                      {"vel", [&](auto v) { vel = numberIn(v, 0, 10); }},
                      {"transpose", [&](auto v) { transpose = numberIn(v, -48, 48); }},
                      {"pan", [&](auto v) { pan = numberIn(v, -1, 1); }},
                      {"pattern",
                       [&](auto v) {
                           const auto it = r_.patterns.find(v);
                           if (it == r_.patterns.end()) throw Fault("unknown pattern '" + v + "'");
                           steps.insert(steps.end(), it->second.begin(), it->second.end());
                       }},
                  });
        std::erase(steps, std::string("|"));
        if (steps.empty()) throw Fault("seq " + a[1] + " has no steps");

        const Instrument& ins = r_.instruments[which];
        const double shift = std::pow(2.0, transpose / 12.0);
        for (int r = 0; r < repeat; ++r) {
            // Each sounding step remembers its events and how many steps they last.
            std::vector<std::size_t> held;
            int heldSteps = 0;
            auto closeHeld = [&] {
                for (auto i : held) r_.events[i].dur = heldSteps * step * gate;
                held.clear();
            };
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const std::string& tok = steps[s];
                if (tok == "-") {
                    if (held.empty())
                        throw Fault("'-' holds nothing at step " + std::to_string(s + 1));
                    ++heldSteps;
                    continue;
                }
                closeHeld();
                if (tok == ".") continue;
                std::string notes = tok;
                double v = vel;
                if (const auto atSign = tok.find('@'); atSign != std::string::npos) {
                    notes = tok.substr(0, atSign);
                    v *= numberIn(tok.substr(atSign + 1), 0, 10);
                }
                const double t = at + (double(r) * double(steps.size()) + double(s)) * step;
                std::size_t from = 0;
                while (from <= notes.size()) {
                    auto plus = notes.find('+', from);
                    if (plus == std::string::npos) plus = notes.size();
                    const std::string n = notes.substr(from, plus - from);
                    const double f = n == "x" ? ins.freq : noteFreq(n);
                    held.push_back(r_.events.size());
                    r_.events.push_back({which, t, f * shift, step * gate, v, pan});
                    from = plus + 1;
                }
                heldSteps = 1;
            }
            closeHeld();
        }
    }

    void scatter(const std::vector<std::string>& a, const std::vector<std::string>&) {
        const std::size_t which = instrumentNamed(a);
        const Instrument& ins = r_.instruments[which];
        double from = 0, to = 1, curve = 1, gap = 0.08, burstStep = 0;
        int count = 1;
        std::uint32_t seed = r_.seed + 7919u * std::uint32_t(r_.events.size() + 1);
        Range freq{ins.freq, ins.freq}, pitch, vel{1, 1}, pan, dur{ins.dur, ins.dur}, burst{1, 1};
        auto time = [&](const std::string& v) { return this->time(v); };
        auto span = [&](const std::string& v) { return this->span(v); };
        applyKeys(
            "scatter " + a[1], a, 2,
            {
                {"from", [&](auto v) { from = time(v); }},
                {"to", [&](auto v) { to = time(v); }},
                {"count", [&](auto v) { count = wholeIn(v, 1, 100000); }},
                {"seed", [&](auto v) { seed = std::uint32_t(wholeIn(v, 0, 1 << 30)); }},
                {"curve", [&](auto v) { curve = numberIn(v, 0.05, 20); }},
                {"note", [&](auto v) { freq = range(v, noteFreq); }},
                {"freq",
                 [&](auto v) { freq = range(v, [](auto x) { return numberIn(x, 1, 20000); }); }},
                {"pitch",
                 [&](auto v) { pitch = range(v, [](auto x) { return numberIn(x, -48, 48); }); }},
                {"vel", [&](auto v) { vel = range(v, [](auto x) { return numberIn(x, 0, 10); }); }},
                {"pan", [&](auto v) { pan = range(v, [](auto x) { return numberIn(x, -1, 1); }); }},
                {"dur", [&](auto v) { dur = range(v, span); }},
                {"burst",
                 [&](auto v) {
                     burst = range(v, [](auto x) { return double(wholeIn(x, 1, 100)); });
                 }},
                {"gap", [&](auto v) { gap = span(v); }},
                {"burststep", [&](auto v) { burstStep = numberIn(v, -24, 24); }},
            });
        if (to < from) throw Fault("scatter " + a[1] + " ends before it starts");
        std::mt19937 gen(seed);
        auto uniform = [&] { return double(gen() >> 8) / 16777216.0; };
        auto pick = [&](Range r) { return r.lo + (r.hi - r.lo) * uniform(); };
        for (int k = 0; k < count; ++k) {
            const double t = from + (to - from) * std::pow(uniform(), curve);
            const double f = std::exp(pick({std::log(freq.lo), std::log(freq.hi)})) *
                             std::pow(2.0, pick(pitch) / 12.0);
            const double v = pick(vel), p = pick(pan), d = pick(dur);
            const int n = int(std::lround(pick(burst)));
            double tj = t;
            for (int j = 0; j < n; ++j) {
                r_.events.push_back({which, tj, f * std::pow(2.0, j * burstStep / 12.0), d,
                                     v * (1.0 - 0.15 * j / n), p});
                tj += gap * (0.85 + 0.3 * uniform());
            }
        }
    }

    Recipe& r_;

  public:
    int line_ = 0;
};

Recipe parse(std::istream& in) {
    Recipe r;
    Parser p(r);
    std::string text;
    while (std::getline(in, text)) {
        ++p.line_;
        // '#' after a space starts a comment; inside a word it is a sharp (F#3).
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '#' &&
                (i == 0 || std::isspace(static_cast<unsigned char>(text[i - 1])))) {
                text.erase(i);
                break;
            }
        if (words(text).empty()) continue;
        try {
            p.statement(text);
        } catch (const Fault& f) {
            throw Fault(std::to_string(p.line_) + ": " + f.what());
        }
    }
    if (!r.declared) throw Fault("1: the recipe is empty");
    if (r.events.empty()) throw Fault(std::to_string(p.line_) + ": the recipe plays nothing");
    return r;
}

// ---------------------------------------------------------------- 4 oscillators and filters

double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap(double p) {
    return p - std::floor(p);
}

// Cytomic's trapezoidal state-variable filter: stable under fast cutoff sweeps.
class Svf {
  public:
    void set(double cutoff, double q) {
        const double g =
            std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, kRate * 0.45) / kRate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    double run(double v0, FilterKind kind) {
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (kind) {
            case FilterKind::Lowpass:
                return v2;
            case FilterKind::Highpass:
                return v0 - k_ * v1 - v2;
            case FilterKind::Bandpass:
                return k_ * v1;  // unity gain at the centre
            case FilterKind::Notch:
                return v0 - k_ * v1;
            case FilterKind::None:
                break;
        }
        return v0;
    }

  private:
    double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : gen_(seed) {}
    double white() { return double(gen_() >> 8) / 8388608.0 - 1.0; }
    double uniform() { return double(gen_() >> 8) / 16777216.0; }
    // Paul Kellet's economy filter: -3 dB per octave.
    double pink() {
        const double w = white();
        b0_ = 0.99765 * b0_ + w * 0.0990460;
        b1_ = 0.96300 * b1_ + w * 0.2965164;
        b2_ = 0.57000 * b2_ + w * 1.0526913;
        return (b0_ + b1_ + b2_ + w * 0.1848) * 0.25;
    }
    double brown() {
        brown_ = (brown_ + 0.02 * white()) / 1.02;
        return brown_ * 3.5;
    }

  private:
    std::mt19937 gen_;
    double b0_ = 0, b1_ = 0, b2_ = 0, brown_ = 0;
};

// A slow wandering value in [-1, 1]: random points at `rate`, joined by cosine curves.
class RandomLfo {
  public:
    RandomLfo(std::uint32_t seed, double rate) : noise_(seed), rate_(rate) {
        a_ = noise_.white();
        b_ = noise_.white();
    }
    double at(double t) {
        const double pos = t * rate_;
        while (pos >= double(index_ + 1)) {
            a_ = b_;
            b_ = noise_.white();
            ++index_;
        }
        const double f = 0.5 - 0.5 * std::cos(std::numbers::pi * (pos - double(index_)));
        return a_ + (b_ - a_) * f;
    }

  private:
    Noise noise_;
    double rate_;
    double a_ = 0, b_ = 0;
    long index_ = 0;
};

// ---------------------------------------------------------------- 5 note rendering

double envelope(const Layer& l, double t, double dur) {
    if (l.powerFades) {
        const double quarter = std::numbers::pi / 2;
        double a = t < l.attack ? std::sin(quarter * t / l.attack) : 1.0;
        if (t > dur) a *= std::cos(quarter * std::min(1.0, (t - dur) / l.release));
        return a;
    }
    double a;
    if (t < l.attack) {
        a = t / l.attack;
    } else if (l.decay > 0) {
        a = l.sustain + (1 - l.sustain) * std::pow(10.0, -3.0 * (t - l.attack) / l.decay);
    } else {
        a = l.sustain;
    }
    if (t > dur) a *= std::pow(10.0, -3.0 * (t - dur) / l.release);
    return a;
}

double layerEnd(const Layer& l, double dur) {
    if (l.powerFades) return std::max(dur, l.attack) + l.release;
    double end = std::max(dur, l.attack) + l.release * 1.3;
    if (l.sustain == 0 && l.decay > 0) end = std::min(end, l.attack + l.decay * 1.3);
    return end;
}

// Renders one layer of one note, mono, starting at the layer's own start.
std::vector<float> renderLayer(const Layer& l, const Event& e, std::uint32_t seed) {
    const std::size_t n = std::size_t(layerEnd(l, e.dur) * kRate) + 1;
    std::vector<float> out(n);
    Noise noise(seed);
    RandomLfo wander(seed ^ 0x9e3779b9u, std::max(l.lfoRate, 0.001));
    const double base =
        (l.fixedFreq > 0 ? l.fixedFreq : e.freq * l.ratio) * std::pow(2.0, l.detune / 1200.0);

    static constexpr double kMetalRatios[] = {1.0, 1.4827, 1.8003, 2.5461, 2.6303, 3.8967};
    const int voices = l.wave == Wave::Metal ? 6 : l.voices;
    std::vector<double> phase(std::size_t(voices), 0.0), mult(std::size_t(voices), 1.0);
    for (int v = 0; v < voices; ++v) {
        if (l.wave == Wave::Metal) {
            mult[std::size_t(v)] = kMetalRatios[v];
        } else if (voices > 1) {
            const double cents = l.spread * (double(v) / double(voices - 1) - 0.5);
            mult[std::size_t(v)] = std::pow(2.0, cents / 1200.0);
        }
        if (voices > 1) phase[std::size_t(v)] = noise.uniform();
    }
    double modPhase = 0;
    Svf f1, f2;
    const bool sweeping = l.cutFrom > 0 || (l.lfoCut > 0 && l.lfoRate > 0);
    const double cutBase = l.keytrack > 0 ? l.keytrack * base : l.cutoff;
    f1.set(cutBase, l.q);
    f2.set(cutBase, l.q);
    const double driveNorm = l.drive > 0 ? std::tanh(l.drive) : 1;

    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        double lfo = 0;
        if (l.lfoRate > 0)
            lfo = l.lfoShape == LfoShape::Sine ? std::sin(kTwoPi * l.lfoRate * t) : wander.at(t);

        double freq = base;
        if (l.glide != 1) freq *= std::pow(l.glide, std::exp(-t / l.glideTime));
        if (l.vib > 0) freq *= std::pow(2.0, l.vib / 12.0 * std::sin(kTwoPi * l.vibRate * t));
        double offset = 0;
        if (l.fm > 0) {
            const double index = l.fm * (l.fmDecay > 0 ? std::pow(10.0, -3.0 * t / l.fmDecay) : 1);
            offset = index * std::sin(kTwoPi * modPhase) / kTwoPi;
            modPhase = wrap(modPhase + freq * l.fmRatio / kRate);
        }

        double s = 0;
        switch (l.wave) {
            case Wave::Noise:
                s = noise.white();
                break;
            case Wave::Pink:
                s = noise.pink();
                break;
            case Wave::Brown:
                s = noise.brown();
                break;
            default:
                for (std::size_t v = 0; v < phase.size(); ++v) {
                    const double dt = std::min(freq * mult[v] / kRate, 0.5);
                    const double p = wrap(phase[v] + offset);
                    switch (l.wave) {
                        case Wave::Sine:
                            s += std::sin(kTwoPi * p);
                            break;
                        case Wave::Triangle:
                            s += 4.0 * std::abs(p - 0.5) - 1.0;
                            break;
                        case Wave::Saw:
                            s += 2.0 * p - 1.0 - polyBlep(p, dt);
                            break;
                        case Wave::Square:
                            s += (p < l.pw ? 1.0 : -1.0) + polyBlep(p, dt) -
                                 polyBlep(wrap(p + 1.0 - l.pw), dt);
                            break;
                        case Wave::Metal:
                            s += p < 0.5 ? 1.0 : -1.0;
                            break;
                        default:
                            break;
                    }
                    phase[v] = wrap(phase[v] + dt);
                }
                s /= std::sqrt(double(phase.size()));
        }

        s *= envelope(l, t, e.dur);
        if (l.filter != FilterKind::None) {
            if (sweeping) {
                double cut = cutBase;
                if (l.cutFrom > 0) cut *= std::pow(l.cutFrom / cutBase, std::exp(-t / l.cutTime));
                if (l.lfoCut > 0) cut *= std::pow(2.0, l.lfoCut * lfo);
                f1.set(cut, l.q);
                if (l.poles == 4) f2.set(cut, l.q);
            }
            s = f1.run(s, l.filter);
            if (l.poles == 4) s = f2.run(s, l.filter);
        }
        if (l.drive > 0) s = std::tanh(l.drive * s) / driveNorm;
        if (l.lfoAmp > 0) s *= 1.0 - l.lfoAmp * (0.5 + 0.5 * lfo);
        out[i] = float(s * l.level * e.vel);
    }
    return out;
}

// ---------------------------------------------------------------- 6 effects

class Comb {
  public:
    explicit Comb(std::size_t size) : buf_(size) {}
    double run(double in, double feedback, double damp) {
        const double out = buf_[pos_];
        store_ = out * (1 - damp) + store_ * damp;
        buf_[pos_] = in + store_ * feedback;
        pos_ = (pos_ + 1) % buf_.size();
        return out;
    }

  private:
    std::vector<double> buf_;
    std::size_t pos_ = 0;
    double store_ = 0;
};

class Allpass {
  public:
    explicit Allpass(std::size_t size) : buf_(size) {}
    double run(double in) {
        const double b = buf_[pos_];
        buf_[pos_] = in + b * 0.5;
        pos_ = (pos_ + 1) % buf_.size();
        return b - in;
    }

  private:
    std::vector<double> buf_;
    std::size_t pos_ = 0;
};

// A Schroeder-Moorer room (the classic eight combs and four all-passes per side), fed mono.
void applyReverb(const ReverbSpec& s, const std::vector<double>& send, std::vector<double>& left,
                 std::vector<double>& right) {
    static constexpr std::size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr std::size_t kPasses[] = {556, 441, 341, 225};
    constexpr std::size_t kStereo = 23;
    std::vector<Comb> combL, combR;
    std::vector<Allpass> passL, passR;
    for (auto c : kCombs) combL.emplace_back(c), combR.emplace_back(c + kStereo);
    for (auto p : kPasses) passL.emplace_back(p), passR.emplace_back(p + kStereo);
    const double feedback = 0.7 + 0.28 * s.room, damp = 0.4 * s.damp;
    const double wet1 = s.width / 2 + 0.5, wet2 = (1 - s.width) / 2;
    const std::size_t pre = std::size_t(s.predelay * kRate);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const double in = (i >= pre && i - pre < send.size() ? send[i - pre] : 0.0) * 0.015;
        double l = 0, r = 0;
        for (std::size_t c = 0; c < combL.size(); ++c) {
            l += combL[c].run(in, feedback, damp);
            r += combR[c].run(in, feedback, damp);
        }
        for (std::size_t p = 0; p < passL.size(); ++p) l = passL[p].run(l), r = passR[p].run(r);
        left[i] += 3.0 * (l * wet1 + r * wet2);
        right[i] += 3.0 * (r * wet1 + l * wet2);
    }
}

// A darkening multi-tap echo, the right side a little later than the left.
void applyEcho(const EchoSpec& s, const std::vector<double>& send, std::vector<double>& left,
               std::vector<double>& right) {
    const std::size_t dl = std::max<std::size_t>(1, std::size_t(s.time * kRate));
    const std::size_t dr = dl + std::size_t(s.spread * kRate);
    std::vector<double> bl(dl), br(dr);
    double lpL = 0, lpR = 0;
    const double a = std::exp(-kTwoPi * s.tone / kRate);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const double in = i < send.size() ? send[i] : 0.0;
        const double ol = bl[i % dl], or_ = br[i % dr];
        lpL = ol * (1 - a) + lpL * a;
        lpR = or_ * (1 - a) + lpR * a;
        bl[i % dl] = in + lpL * s.feedback;
        br[i % dr] = in + lpR * s.feedback;
        left[i] += lpL;
        right[i] += lpR;
    }
}

// ---------------------------------------------------------------- 7 mixing and output

struct Stereo {
    std::vector<double> left, right;
};

double tailSeconds(const Recipe& r) {
    double tail = 0.05;
    if (r.reverb.on) tail += 1.0 + 5.0 * r.reverb.room + r.reverb.predelay;
    if (r.echo.on && r.echo.feedback > 0)
        tail += std::min(12.0, r.echo.time * std::ceil(-3.0 / std::log10(r.echo.feedback) + 1));
    else if (r.echo.on)
        tail += r.echo.time;
    return tail;
}

Stereo render(const Recipe& r) {
    double end = 0;
    for (const auto& e : r.events) {
        const auto& ins = r.instruments[e.instrument];
        for (const auto& l : ins.layers)
            end = std::max(end, std::max(e.at, 0.0) + l.start + layerEnd(l, e.dur));
    }
    end += tailSeconds(r);
    if (r.length > 0) end = std::max(end, r.length);
    const std::size_t n = std::size_t(end * kRate) + 1;
    Stereo dry{std::vector<double>(n), std::vector<double>(n)};
    std::vector<double> reverbSend(n), echoSend(n);

    // Each layer of each event renders by itself from a seed of its own, so a batch of them
    // renders on every core at once; they are mixed in the recipe's order, one by one, so the sum
    // is the same, to the bit, as when they render in turn.
    struct Job {
        std::size_t event, layer;
    };
    std::vector<Job> jobs;
    for (std::size_t k = 0; k < r.events.size(); ++k)
        for (std::size_t li = 0; li < r.instruments[r.events[k].instrument].layers.size(); ++li)
            jobs.push_back({k, li});
    constexpr std::size_t kBatch = 256;  // rendered layers held at once
    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::vector<float>> rendered(kBatch);
    for (std::size_t from = 0; from < jobs.size(); from += kBatch) {
        const std::size_t to = std::min(jobs.size(), from + kBatch);
        std::atomic<std::size_t> next{from};
        auto work = [&] {
            for (std::size_t j; (j = next++) < to;) {
                const Event& e = r.events[jobs[j].event];
                rendered[j - from] = renderLayer(
                    r.instruments[e.instrument].layers[jobs[j].layer], e,
                    r.seed * 2654435761u + std::uint32_t(jobs[j].event * 131 + jobs[j].layer));
            }
        };
        std::vector<std::thread> pool;
        for (std::size_t w = 1; w < std::min(workers, to - from); ++w) pool.emplace_back(work);
        work();
        for (auto& t : pool) t.join();
        for (std::size_t j = from; j < to; ++j) {
            const Event& e = r.events[jobs[j].event];
            const Instrument& ins = r.instruments[e.instrument];
            const Layer& l = ins.layers[jobs[j].layer];
            const auto samples = std::move(rendered[j - from]);
            const double pan = std::clamp(ins.pan + e.pan + l.pan, -1.0, 1.0);
            const double angle = (pan + 1) * std::numbers::pi / 4;
            const double gl = std::cos(angle) * ins.gain, gr = std::sin(angle) * ins.gain;
            const long first = std::lround((e.at + l.start) * kRate);
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const long at = first + long(i);
                if (at < 0 || std::size_t(at) >= n) continue;
                const double s = samples[i];
                dry.left[std::size_t(at)] += s * gl;
                dry.right[std::size_t(at)] += s * gr;
                reverbSend[std::size_t(at)] += s * ins.gain * ins.reverb;
                echoSend[std::size_t(at)] += s * ins.gain * ins.echo;
            }
        }
    }
    if (r.echo.on) {
        Stereo wet{std::vector<double>(n), std::vector<double>(n)};
        applyEcho(r.echo, echoSend, wet.left, wet.right);
        for (std::size_t i = 0; i < n; ++i) {
            dry.left[i] += wet.left[i];
            dry.right[i] += wet.right[i];
            // Echoes ring in the same room as the sound itself.
            reverbSend[i] += 0.5 * (wet.left[i] + wet.right[i]) * 0.5;
        }
    }
    if (r.reverb.on) applyReverb(r.reverb, reverbSend, dry.left, dry.right);
    return dry;
}

void removeDc(std::vector<double>& x) {
    double x1 = 0, y1 = 0;
    for (auto& s : x) {
        const double y = s - x1 + 0.9995 * y1;
        x1 = s;
        s = y1 = y;
    }
}

// Cuts the mix to its final length: folded for a loop, faded out otherwise.
void finish(const Recipe& r, std::vector<double>& x) {
    if (r.loop) {
        const std::size_t n = std::size_t(std::lround(r.length * kRate));
        for (std::size_t i = n; i < x.size(); ++i) x[i % n] += x[i];
        x.resize(n);
        return;
    }
    std::size_t n = x.size();
    if (r.length > 0) n = std::min(n, std::size_t(std::lround(r.length * kRate)));
    x.resize(n);
    const std::size_t fade = std::min<std::size_t>(n, std::size_t(r.fade * kRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const double f = double(i) / double(fade);
        x[n - 1 - i] *= f * f;
    }
}

// The last sample still above -66 dB of the peak, plus a breath; auto-length sounds end there.
std::size_t audibleEnd(const Stereo& m) {
    double peak = 0;
    for (std::size_t i = 0; i < m.left.size(); ++i)
        peak = std::max({peak, std::abs(m.left[i]), std::abs(m.right[i])});
    const double floor = peak * std::pow(10.0, -66.0 / 20.0);
    std::size_t last = 0;
    for (std::size_t i = 0; i < m.left.size(); ++i)
        if (std::abs(m.left[i]) > floor || std::abs(m.right[i]) > floor) last = i;
    return std::min(m.left.size(), last + std::size_t(0.02 * kRate));
}

// Vorbis quality (libsndfile's 0 to 1): the highest at which every sound stays clean, its hiss
// and transients as rendered, while the whole set stays small.
constexpr double kVorbisQuality = 0.5;

// libsndfile numbers each Ogg stream at random; the pages get this number instead, so the same
// recipe makes the same file byte for byte in every build.
constexpr std::uint32_t kOggSerial = 0x54454e52;  // "TENR"

// The Ogg pages' checksum: CRC-32, polynomial 0x04c11db7, not reflected, starting at 0.
std::uint32_t oggCrc(const unsigned char* p, std::size_t n) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= std::uint32_t(p[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// Gives every page of the Ogg file the fixed serial number, with its checksum made again.
void fixOggSerial(const std::string& path) {
    std::vector<unsigned char> f;
    {
        std::ifstream in(path, std::ios::binary);
        f.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto put32 = [&f](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + std::size_t(i)] = (unsigned char)(v >> (8 * i));
    };
    for (std::size_t at = 0; at < f.size();) {
        if (f.size() - at < 27 ||
            std::string(f.begin() + long(at), f.begin() + long(at) + 4) != "OggS")
            throw std::runtime_error("cannot renumber " + path + ": not an Ogg page");
        const std::size_t segments = f[at + 26];
        if (f.size() - at < 27 + segments) throw std::runtime_error(path + ": a page is cut short");
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) size += f[at + 27 + i];
        if (f.size() - at < size) throw std::runtime_error(path + ": a page is cut short");
        put32(at + 14, kOggSerial);
        put32(at + 22, 0);
        put32(at + 22, oggCrc(f.data() + at, size));
        at += size;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(f.data()), std::streamsize(f.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

// Ogg Vorbis or 16-bit PCM WAV (by the file's name) through libsndfile; a partial file is removed
// by the caller on failure. A Vorbis file's last page gives its exact length in samples, so the
// decoded sound is as long as the rendered one and a loop keeps its length.
void writeSound(const std::string& path, const std::vector<std::vector<double>>& channels) {
    const std::size_t frames = channels[0].size();
    const bool vorbis = endsWith(path, ".ogg");
    SF_INFO info{};
    info.samplerate = int(kRate);
    info.channels = int(channels.size());
    info.format = vorbis ? SF_FORMAT_OGG | SF_FORMAT_VORBIS : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    double quality = kVorbisQuality;
    if (vorbis) sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    // The same 16-bit values either way: the Vorbis encoder is given what the WAV would hold.
    std::vector<short> interleaved;
    interleaved.reserve(frames * channels.size());
    for (std::size_t i = 0; i < frames; ++i)
        for (const auto& c : channels) {
            const double s = std::clamp(c[i] * 32767.0, -32767.0, 32767.0);
            interleaved.push_back(short(std::lround(s)));
        }
    // In blocks: libsndfile's Vorbis writer fails on one call of a whole minute of samples.
    constexpr std::size_t kBlock = 4096;
    bool ok = true;
    for (std::size_t at = 0; ok && at < frames; at += kBlock) {
        const auto n = sf_count_t(std::min(kBlock, frames - at));
        ok = sf_writef_short(f, interleaved.data() + at * channels.size(), n) == n;
    }
    ok = sf_close(f) == 0 && ok;
    if (!ok) throw std::runtime_error("cannot write " + path);
    if (vorbis) fixOggSerial(path);
}

void renderTo(const Recipe& r, const std::string& out) {
    Stereo mix = render(r);
    if (r.length < 0) {
        const std::size_t end = audibleEnd(mix);
        mix.left.resize(end);
        mix.right.resize(end);
    }
    std::vector<std::vector<double>> channels;
    if (r.channels == 1) {
        std::vector<double> mono(mix.left.size());
        for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = 0.5 * (mix.left[i] + mix.right[i]);
        channels.push_back(std::move(mono));
    } else {
        channels.push_back(std::move(mix.left));
        channels.push_back(std::move(mix.right));
    }
    double peak = 0;
    for (auto& c : channels) {
        removeDc(c);
        finish(r, c);
        for (double s : c) peak = std::max(peak, std::abs(s));
    }
    if (peak < 1e-9) throw Fault("the recipe renders silence");
    const double gain = std::pow(10.0, r.peakDb / 20.0) / peak;
    for (auto& c : channels)
        for (auto& s : c) s *= gain;
    writeSound(out, channels);
}

}  // namespace

// ---------------------------------------------------------------- 8 main

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sndgen RECIPE.snd OUT.ogg|OUT.wav\n";
        return 2;
    }
    const std::string recipePath = argv[1];
    std::ifstream in(recipePath);
    if (!in) {
        std::cerr << recipePath << ": cannot open the recipe\n";
        return 1;
    }
    Recipe recipe;
    try {
        recipe = parse(in);
    } catch (const Fault& f) {
        std::cerr << recipePath << ":" << f.what() << "\n";
        return 1;
    }
    try {
        renderTo(recipe, argv[2]);
    } catch (const std::exception& e) {
        std::cerr << recipePath << ": " << e.what() << "\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
