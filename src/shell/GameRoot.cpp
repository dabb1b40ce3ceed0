/*
 * Swaps screens and finds their objects by path, over three stage layers: the screen's own
 * objects, the shared controls it lists, and an overlay that jumps leave alone. Screens, tasks and
 * handlers are first stored by name in maps; a jump then builds the layout and runs the entry
 * action, which can add and wire them by those names. The engine runs the task list through a
 * callback set in the constructor, and app notifications go to the handlers listed at that moment.
 * State fields are also readable as JSON by name.
 */
#include "shell/GameRoot.h"

#include <stdexcept>
#include <utility>

#include "engine/Absent.h"

namespace tenring {

GameRoot::GameRoot(Engine& e, const LayoutLibrary& l)
    : engine(e),
      layouts(l),
      screen_(std::make_shared<DisplayObject>("screen")),
      sharedLayer_(std::make_shared<DisplayObject>("shared")),
      overlay_(std::make_shared<DisplayObject>("overlay")) {
    engine.stage().addChild(screen_);
    engine.stage().addChild(sharedLayer_);
    engine.stage().addChild(overlay_);
    // The callback holds this root's address, so the root must stay in place while the engine runs
    // frames.
    engine.setFrameTasks([this] { tasks.run(); });
}

void GameRoot::registerScreen(const std::string& label, EntryAction entry) {
    screens_[label] = std::move(entry);
}

void GameRoot::jump(const std::string& label) {
    auto it = screens_.find(label);
    // An unknown label throws before anything is touched, so the current screen stays whole.
    if (it == screens_.end()) throw std::invalid_argument("no screen \"" + label + "\"");
    if (leavingScreen) leavingScreen();
    // A timed screen's clock is one of its objects and goes with them: it never ticks on a
    // screen that shows no clock.
    if (drillTimer) engine.timers().destroy(*std::exchange(drillTimer, std::nullopt));
    // The screen's own objects lose their owner here. Shared controls are only detached: the
    // shared_ map still holds them, with their state and handlers, for the next screen that lists
    // them.
    screen_->removeAllChildren();
    sharedLayer_->removeAllChildren();
    // A registered label without a layout is allowed: it shows an empty screen and its entry
    // action still runs.
    if (layouts.hasScreen(label)) {
        const ScreenDef def = layouts.screen(label);
        for (const auto& child : def.children) screen_->addChild(layouts.make(child, &engine));
        for (const auto& name : def.shared)
            if (auto s = shared_.find(name); s != shared_.end()) sharedLayer_->addChild(s->second);
    }
    if (afterLayout) afterLayout(*screen_);
    // Set before the entry action, which therefore reads its own screen's label. Launch is stored
    // as an empty string, the same as before the first jump, so entered_ is what tells the two
    // apart in onLaunch.
    label_ = label == kLaunch ? std::string() : label;
    entered_ = true;
    const EntryAction entry = it->second;  // the entry action may register screens
    runGuarded(entry);
}

std::shared_ptr<DisplayObject> GameRoot::makeScreen(const std::string& label) const {
    // Covers the build and the dressing, and ends on return; a caller that goes on using the tree
    // holds one of its own, as Game::buildScreenAhead does.
    DisplayChanges::Unseen unseen;
    auto out = std::make_shared<DisplayObject>("screen");
    if (!layouts.hasScreen(label)) return out;
    const ScreenDef def = layouts.screen(label);
    // The shared controls are left out: they are drawn on the screen shown now already.
    for (const auto& child : def.children) out->addChild(layouts.make(child, nullptr));
    if (dressAhead) dressAhead(label, *out);
    return out;
}

DisplayObject* GameRoot::find(std::string_view path) const {
    // For "menu99.Mmenu1" the dot is at 6: "menu99" is sought in the layers and "Mmenu1" inside
    // it. The first layer that has the head decides; if the rest is missing there, the other
    // layers are not tried. Without a dot the head is the whole path.
    const size_t dot = path.find('.');
    const std::string_view head = path.substr(0, dot);
    DisplayObject* top = screen_->child(head);
    if (!top) top = sharedLayer_->child(head);
    if (!top) top = overlay_->child(head);
    if (!top || dot == std::string_view::npos) return top;
    return top->find(path.substr(dot + 1));
}

DisplayObject* GameRoot::need(std::string_view path) const {
    DisplayObject* o = find(path);
    if (!o) engine.absent().note(path);
    return o;
}

DisplayObject& GameRoot::obj(std::string_view path) const {
    DisplayObject* o = need(path);
    if (!o) throw Absent(std::string(path));
    return *o;
}

// The caller shares ownership, so the object can outlive the jump that takes it off the screen. It
// throws on a miss, as obj does.
std::shared_ptr<DisplayObject> GameRoot::objPtr(std::string_view path) const {
    return obj(path).shared_from_this();
}

// Making a control does not show it: it appears at the next jump to a screen that lists it. A
// second call with the same name replaces the map's entry, but a control already on show stays
// until that jump.
void GameRoot::addShared(const std::string& name, const std::string& symbol) {
    shared_[name] = layouts.makeSymbol(symbol, &engine, name);
}

DisplayObject* GameRoot::shared(const std::string& name) const {
    auto it = shared_.find(name);
    return it == shared_.end() ? nullptr : it->second.get();
}

void GameRoot::defineTask(const std::string& name, FrameTask task) {
    taskDefs_[name] = std::move(task);
}

void GameRoot::defineTask(const std::string& name, std::string needs, FrameTask task) {
    // The path is kept, not the object, and looked up on each run, because every jump replaces the
    // screen's objects and a stored pointer would dangle.
    defineTask(name, [this, needs = std::move(needs), task = std::move(task)] {
        if (need(needs)) task();
    });
}

void GameRoot::defineHandler(const std::string& name, Handler h) {
    handlerDefs_[name] = std::move(h);
}

void GameRoot::addTask(const std::string& name) {
    auto it = taskDefs_.find(name);
    if (it == taskDefs_.end()) throw std::logic_error("no frame task named \"" + name + "\"");
    tasks.add(name, it->second);
}

// The reference points into the map and stays valid as other names are defined; defining the same
// name again changes what it refers to.
const Handler& GameRoot::handler(const std::string& name) const {
    auto it = handlerDefs_.find(name);
    if (it == handlerDefs_.end()) throw std::logic_error("no handler named \"" + name + "\"");
    return it->second;
}

void GameRoot::wire(std::string_view path, PointerEvent e, const std::string& name) {
    wire(path, e, name, handler(name));
}

void GameRoot::wireClicks(
    std::initializer_list<std::pair<std::string_view, const char*>> controls) {
    // A missing control or an undefined handler throws midway, leaving the earlier pairs wired.
    for (const auto& [path, name] : controls) wire(path, PointerEvent::Click, name);
}

KeyValueStore& GameRoot::openStore() {
    // The service is asked once and the pointer kept without ownership, so the opened store must
    // live as long as the root uses it.
    if (!store_) {
        StoreOpener* opener = engine.services().stores;
        if (!opener) throw std::logic_error("no store service");
        store_ = &opener->open("game");
    }
    return *store_;
}

void GameRoot::wire(std::string_view path, PointerEvent e, const std::string& name, Handler h) {
    // The handler sits on the object: on a screen's own object it goes with the next jump, on a
    // shared control it stays until unwired.
    obj(path).handlers(e).add(name, std::move(h));
}

void GameRoot::unwire(std::string_view path, PointerEvent e, const std::string& name) {
    obj(path).handlers(e).remove(name);
}

void GameRoot::deactivate() {
    onDeactivate.forEach([](const std::string&, const AppHandler& h) { runGuarded(h); });
}

void GameRoot::activate() {
    onActivate.forEach([](const std::string&, const AppHandler& h) { runGuarded(h); });
}

namespace {
using json = nlohmann::json;
using Getter = json (*)(const GameRoot&);

// An unset value reads as null, which keeps it distinct from a real 0.
json optionalNumber(const std::optional<double>& v) {
    return v ? json(*v) : json(nullptr);
}

// Built on the first call and used for every root, so the getters capture nothing and take the
// root as an argument. "holes" gives the list's length, expired entries included.
const std::map<std::string, Getter>& fieldTable() {
    static const std::map<std::string, Getter> table = {
        {"cpuScore", [](const GameRoot& r) { return json(r.cpuScore); }},
        {"resumeTime", [](const GameRoot& r) { return json(r.resumeTime); }},
        {"mySound13", [](const GameRoot& r) { return json(r.mySound13); }},
        {"mybacksound1", [](const GameRoot& r) { return json(r.mybacksound1); }},
        {"vibe", [](const GameRoot& r) { return json(r.vibe); }},
        {"_startX", [](const GameRoot& r) { return json(r._startX); }},
        {"_startY", [](const GameRoot& r) { return json(r._startY); }},
        {"_tension", [](const GameRoot& r) { return json(r._tension); }},
        {"_xSpeed", [](const GameRoot& r) { return json(r._xSpeed); }},
        {"_isDragging", [](const GameRoot& r) { return json(r._isDragging); }},
        {"_angle", [](const GameRoot& r) { return json(r._angle); }},
        {"num_speed", [](const GameRoot& r) { return json(r.num_speed); }},
        {"num_speed2", [](const GameRoot& r) { return json(r.num_speed2); }},
        {"_radius", [](const GameRoot& r) { return json(r._radius); }},
        {"_speedSensX", [](const GameRoot& r) { return json(r._speedSensX); }},
        {"_speedSensY", [](const GameRoot& r) { return json(r._speedSensY); }},
        {"holes", [](const GameRoot& r) { return json(r.holes.size()); }},
        {"statsB", [](const GameRoot& r) { return json(r.statsB); }},
        {"statsS", [](const GameRoot& r) { return json(r.statsS); }},
        {"statsG", [](const GameRoot& r) { return json(r.statsG); }},
        {"timerCount2", [](const GameRoot& r) { return optionalNumber(r.timerCount2); }},
    };
    return table;
}
}  // namespace

bool GameRoot::hasField(const std::string& name) const {
    return fieldTable().count(name) || extraFields_.count(name);
}

json GameRoot::field(const std::string& name) const {
    // The built-in table comes first, so a field exposed under one of its names, such as "vibe",
    // is never read.
    if (auto it = fieldTable().find(name); it != fieldTable().end()) return it->second(*this);
    if (auto it = extraFields_.find(name); it != extraFields_.end()) return it->second();
    return nullptr;
}

void GameRoot::exposeField(const std::string& name, std::function<json()> get) {
    extraFields_[name] = std::move(get);
}

}  // namespace tenring
