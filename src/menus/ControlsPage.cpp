#include "menus/ControlsPage.h"

#include <memory>

#include "engine/Settings.h"
#include "shell/Audio.h"
#include "shell/GameRoot.h"
#include "shell/Panels.h"

namespace tenring {
namespace {

constexpr const char* kPage = "controlsPage";
constexpr double kDimmed = 0.3;

// The toggle's pair, the one that is not the setting dimmed; the note says when a change waits
// for the next start (the joystick's resting place is taken once, as the game starts).
void refresh(DisplayObject& page, const Settings& s) {
    const bool on = s.leftHanded();
    if (DisplayObject* b = page.child("handedOn")) b->alpha = on ? 1.0 : kDimmed;
    if (DisplayObject* b = page.child("handedOff")) b->alpha = on ? kDimmed : 1.0;
    DisplayObject* note = page.child("handedNote");
    if (!note) return;
    if (!s.writeError().empty())
        note->setText("Not saved: " + s.writeError());
    else if (on != s.leftHandedThisRun())
        note->setText("Takes effect at the next start");
    else
        note->setText(on ? "Left-handed now: the stick on the right, FIRE on the left" : "");
}

}  // namespace

void registerControlsPage(GameRoot& root) {
    DisplayObject* options = root.shared("menu99");
    if (!root.layouts.hasSymbol("ControlsPage") || !options) return;
    auto page = root.layouts.makeSymbol("ControlsPage", &root.engine, kPage);
    root.overlayLayer().addChild(page);
    // A run without a settings file keeps the setting for as long as it lasts.
    auto own = std::make_shared<Settings>();
    auto settings = [&root, own]() -> Settings& {
        Settings* s = root.engine.services().settings;
        return s ? *s : *own;
    };
    DisplayObject& p = *page;
    auto handler = [&root, &p, settings](std::function<void(Settings&)> step, bool sound) {
        return [&root, &p, settings, step = std::move(step), sound](const PointerInfo&) {
            if (sound) audio::click(root);
            step(settings());
            refresh(p, settings());
        };
    };
    root.defineHandler("controlsOpenClick", handler([&p](Settings&) { showPanel(p); }, true));
    root.defineHandler("controlsCloseClick", handler([&p](Settings&) { hidePanel(p); }, true));
    root.defineHandler("handedOnClick", handler([](Settings& s) { s.setLeftHanded(true); }, false));
    root.defineHandler("handedOffClick",
                       handler([](Settings& s) { s.setLeftHanded(false); }, false));
    const std::pair<DisplayObject*, const char*> wiring[] = {
        {options->find("controls1"), "controlsOpenClick"},
        {p.child("close"), "controlsCloseClick"},
        {p.child("handedOn"), "handedOnClick"},
        {p.child("handedOff"), "handedOffClick"},
    };
    for (const auto& [control, name] : wiring)
        if (control) control->handlers(PointerEvent::Click).add(name, root.handler(name));
    refresh(p, settings());
}

}  // namespace tenring
