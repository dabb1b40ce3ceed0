#include "game/ControlPlan.h"

#include <string>

#include "shell/GameRoot.h"

namespace tenring {
namespace {

// A panel that, while shown, keeps the focus inside it: where the focus starts there, and what
// the back keys tap ("" on a level: the level's menu button; "-": nothing).
struct PanelControls {
    const char* panel;
    const char* start;
    const char* back;
};
// The first shown one rules; the Controls page lies over everything, the options panel over the
// rest.
constexpr PanelControls kPanels[] = {
    {"controlsPage", "controlsPage.handedOn", "controlsPage.close"},
    // The review and History pages lie over the whole screen, the options button included.
    {"playReview", "playReview.back", "playReview.back"},
    {"playHistory", "playHistory.back", "playHistory.back"},
    {"menu99", "", "menu99.close1"},
    {"finish1", "finish1.menuF1", "-"},
    {"timebanner1", "timebanner1.timestart1", ""},
    {"welcome1", "", ""},
    {"profile1b", "", ""},
    {"info1a", "", ""},
};

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

ControlPlan controlPlan(const GameRoot& root) {
    const std::string& label = root.screenLabel();
    const bool level = startsWith(label, "lev");
    ControlPlan plan;
    // The back keys: a select screen's own back button, the armory's menu button, a level's
    // menu button; nothing on the launch screen and the main menu.
    if (label == "lmenu" || startsWith(label, "kateg")) plan.back = "back1a";
    if (startsWith(label, "w")) plan.back = "menu1a";
    if (level) plan.back = "menu1";
    // The main action of each screen.
    if (root.onLaunch()) plan.start = "play1";
    if (label == "gmenu") plan.start = "stage1";
    if (label == "lmenu") plan.start = "kateg1";
    if (startsWith(label, "kateg")) plan.start = "start1";
    for (const PanelControls& p : kPanels) {
        const DisplayObject* panel = root.find(p.panel);
        if (!panel || !panel->shown()) continue;
        plan.scope = p.panel;
        plan.start = p.start;
        if (std::string(p.back) == "-")
            plan.back.clear();
        else if (*p.back)
            plan.back = p.back;
        return plan;
    }
    plan.aiming = level;
    return plan;
}

}  // namespace tenring
