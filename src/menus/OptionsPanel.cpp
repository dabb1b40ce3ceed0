#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "catalogue/CategoryRow.h"
#include "engine/Sound.h"
#include "menus/Menus.h"
#include "menus/Panels.h"
#include "menus/Sensitivity.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"

namespace tenring {
namespace {

constexpr int kArrowStep = 10;
constexpr double kVibrationMs = 50;  // the vibration per shot when vibration is on
// The arrow's vertical position for each sensitivity from 10 to 100.
constexpr std::array<double, 10> kArrowY = {161, 143, 125, 107, 89, 70, 52, 34, 16, -2};

DisplayObject& panelPart(GameRoot& root, const char* name) {
    return root.obj(std::string("menu99.") + name);
}

void sensitivityStep(GameRoot& root, int direction) {
    if (sensitivity::step(root, direction)) sensitivity::showStored(root);
}

void setSound(GameRoot& root, double on) {
    sensitivity::save(root, {{"sound1", on}});
    root.engine.log().write(on != 0 ? "snd on" : "snd off");
}

void setVibration(GameRoot& root, double ms) {
    sensitivity::save(root, {{"vibra1", ms}});
    root.engine.log().write(ms != 0 ? "vibra on" : "vibra off");
}

// The panel's displays Strelica1 keeps, found once for as long as no child list changes, and what
// the stored options last read meant for them (worked out again only when a stored value changes).
struct StrelicaState {
    enum Part { Arrow, SoundOn, SoundOff, VibraOn, VibraOff, kParts };
    static constexpr std::array<const char*, kParts> kNames = {"strelica1", "sndON", "sndOFF",
                                                               "vibON", "vibOFF"};
    uint64_t structure = 0;  // the tree's structure count the lookups below belong to
    bool hasPanel = false;
    std::array<DisplayObject*, kParts> parts{};
    std::optional<FieldValue> sens;
    std::optional<double> arrowY;

    DisplayObject& part(GameRoot& root, Part p) {
        if (!parts[p]) parts[p] = &panelPart(root, kNames[p]);
        return *parts[p];
    }
    void lookUp(GameRoot& root) {
        if (structure == DisplayChanges::structure()) return;
        structure = DisplayChanges::structure();
        hasPanel = root.find("menu99") != nullptr;
        parts.fill(nullptr);
    }
};

// Of an on/off pair of buttons, the one that is not the current setting is dimmed; a stored
// value that is neither leaves both as they are.
void dimPair(GameRoot& root, StrelicaState& st, const Value& setting, double onValue,
             StrelicaState::Part on, StrelicaState::Part off) {
    constexpr double kDimmed = 0.3;
    if (setting.equals(Value(0))) {
        st.part(root, on).alpha = kDimmed;
        st.part(root, off).alpha = 1;
    } else if (setting.equals(Value(onValue))) {
        st.part(root, on).alpha = 1;
        st.part(root, off).alpha = kDimmed;
    }
}

// Keeps the panel's displays and the global volume in line with the stored options.
void strelica(GameRoot& root, StrelicaState& st) {
    const Value sound = root.saved.field("savedSNoption", "sound1");
    // The panel's displays only where the screen shows the panel; the volume everywhere, or a
    // screen without the panel (the armory) would keep the volume an app activation set.
    st.lookUp(root);
    if (st.hasPanel) {
        const Value sens = root.saved.field("savedSNoption", "sensNum");
        if (!st.sens || !(*st.sens == sens.raw())) {
            st.sens = sens.raw();
            st.arrowY.reset();
            for (size_t i = 0; i < kArrowY.size(); ++i)
                if (sens.equals(Value(double((i + 1) * kArrowStep)))) st.arrowY = kArrowY[i];
        }
        if (st.arrowY) st.part(root, StrelicaState::Arrow).y = *st.arrowY;
        dimPair(root, st, sound, 1, StrelicaState::SoundOn, StrelicaState::SoundOff);
        dimPair(root, st, root.saved.field("savedSNoption", "vibra1"), kVibrationMs,
                StrelicaState::VibraOn, StrelicaState::VibraOff);
    }
    const double volume = sound.asNumber();
    if (std::isfinite(volume))
        if (Sound* s = root.engine.services().sound) s->setVolume(volume);
}

void ugscore(GameRoot& root) {
    panelPart(root, "sensUP").takesTaps = !(root._radius > 80);
    panelPart(root, "sensDOWN").takesTaps = !(root._radius < 20);
}

}  // namespace

void unwireLevelExits(GameRoot& root) {
    for (const CategoryRow& c : categories())
        root.unwire("menu99.Mmenu1", PointerEvent::Click, c.exitHandler);
}

void defineOptionsPanel(GameRoot& root) {
    root.defineHandler("SensUP1", [&root](const PointerInfo&) { sensitivityStep(root, +1); });
    root.defineHandler("sensDOWN1", [&root](const PointerInfo&) { sensitivityStep(root, -1); });
    root.defineHandler("sndONGO", [&root](const PointerInfo&) { setSound(root, 1); });
    root.defineHandler("sndOFFGO", [&root](const PointerInfo&) { setSound(root, 0); });
    root.defineHandler("vibONGO",
                       [&root](const PointerInfo&) { setVibration(root, kVibrationMs); });
    root.defineHandler("vibOFFGO", [&root](const PointerInfo&) { setVibration(root, 0); });
    root.defineHandler("opti1Click", [&root](const PointerInfo&) {
        audio::click(root);
        openOptionsPanel(root, false);
    });
    root.defineHandler("c1Click", [&root](const PointerInfo&) {
        audio::click(root);
        closeOptionsPanel(root);
    });
    root.defineTask(Strelica1,
                    [&root, st = std::make_shared<StrelicaState>()] { strelica(root, *st); });
    root.defineTask(UGscore1, [&root] { ugscore(root); });
}

}  // namespace tenring
