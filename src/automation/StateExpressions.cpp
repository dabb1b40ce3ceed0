/*
 * Registers words with the runner as pairs of functions: a check that throws std::invalid_argument
 * when the script is loaded, and an evaluation that turns live state into JSON when the line runs.
 * The evaluations keep references to the game's root and engine and copies of the device pointers,
 * so these must outlive the runner's use of them. Null stands for something that does not exist,
 * an empty array for something that exists and holds nothing or for a device that was not
 * supplied.
 */
#include "automation/StateExpressions.h"

#include <stdexcept>

#include "automation/Runner.h"
#include "engine/Engine.h"
#include "engine/KeyValueStore.h"
#include "engine/Sound.h"
#include "platform/headless/HeadlessSound.h"
#include "shell/Game.h"

namespace tenring {

void addStateExpressions(Runner& runner, const RunnerContext& ctx) {
    using Json = Runner::Json;
    GameRoot& root = ctx.game->root();
    Engine& engine = ctx.game->engine();
    // Builds the check for a word that stands alone. The word itself is w[0], so a size of 1 means
    // no arguments. The name is kept as a pointer, which is sound for the string literals passed
    // below.
    auto noArgs = [](const char* name) {
        return [name](const std::vector<std::string>& w) {
            if (w.size() != 1)
                throw std::invalid_argument(std::string("\"") + name + "\" takes no arguments");
        };
    };
    runner.addExpression("screen", noArgs("screen"), [&root](const std::vector<std::string>&) {
        return root.screenLabel().empty() ? Json(nullptr) : Json(root.screenLabel());
    });
    runner.addExpression("tasks", noArgs("tasks"), [&root](const std::vector<std::string>&) {
        return Json(root.tasks.names());
    });
    runner.addExpression(
        "handlers",
        [](const std::vector<std::string>& w) {
            // The evaluation dereferences the looked-up event without a test, relying on this
            // check having refused unknown names.
            if (w.size() != 3 || !pointerEventFromName(w[2]))
                throw std::invalid_argument("expected \"handlers PATH click|tap|down|up|outside\"");
        },
        [&root, &engine](const std::vector<std::string>& w) {
            const PointerEvent e = *pointerEventFromName(w[2]);
            // The stage is not looked up as a path. Its down handlers are listed here; another
            // event name passes the check and gives an empty array.
            if (w[1] == "stage")
                return e == PointerEvent::Down ? Json(engine.input().stageDown().names())
                                               : Json::array();
            const DisplayObject* o = root.find(w[1]);
            // A path that finds no object gives null, which a script can tell from an object
            // without handlers.
            return o ? Json(o->handlers(e).names()) : Json(nullptr);
        });
    runner.addExpression("keys", noArgs("keys"),
                         [store = ctx.store](const std::vector<std::string>&) {
                             return store ? Json(store->keys()) : Json::array();
                         });
    // Reading drains the log, so a second read straight after the first holds just what was logged
    // in between.
    runner.addExpression("log", noArgs("log"), [&engine](const std::vector<std::string>&) {
        return Json(engine.log().drain());
    });
    runner.addExpression("absent", noArgs("absent"), [&engine](const std::vector<std::string>&) {
        return Json(engine.absent().drain());
    });
    runner.addExpression("sounds", noArgs("sounds"),
                         [sound = ctx.sound](const std::vector<std::string>&) {
                             return sound ? Json(sound->drainPlays()) : Json::array();
                         });
    runner.addExpression("vibrations", noArgs("vibrations"),
                         [vibration = ctx.vibration](const std::vector<std::string>&) {
                             return vibration ? Json(vibration->drain()) : Json::array();
                         });
    runner.addExpression("volume", noArgs("volume"), [&engine](const std::vector<std::string>&) {
        return engine.services().sound ? Json(engine.services().sound->volume()) : Json(nullptr);
    });
    runner.addExpression(
        "channel",
        [](const std::vector<std::string>& w) {
            if (w.size() != 2 || (w[1] != "channel" && w[1] != "channel2"))
                throw std::invalid_argument("expected \"channel channel\" or \"channel channel2\"");
        },
        [&root, &engine](const std::vector<std::string>& w) {
            // The check let two names through, so anything but "channel" is channel2 here.
            const ChannelId ch = w[1] == "channel" ? root.channel : root.channel2;
            Sound* s = engine.services().sound;
            // A channel id of 0 gives null rather than an object, as does an engine without sound.
            if (!s || ch == 0) return Json(nullptr);
            return Json{{"sound", s->soundOf(ch)},
                        {"playing", s->playing(ch)},
                        {"position", s->position(ch)}};
        });
}

}  // namespace tenring
