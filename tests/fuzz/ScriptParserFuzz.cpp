// Fuzzes the script runner's reading and checking of a script: any text either passes the check or
// is refused with a message, never a crash, a sanitizer report or a hang.
//
// Every line is checked before the first runs, so a first line that fails when it runs (a tap of
// an object no screen has) ends each input right after its check: nothing of the input runs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "automation/Runner.h"
#include "engine/Engine.h"
#include "game/Registry.h"
#include "shell/Game.h"

namespace {

tenring::Game& game() {
    static tenring::Engine engine(1);
    static tenring::Game g(engine, std::string(TENRING_ASSET_DIR) + "/layouts",
                           tenring::registerEveryScreen);
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tenring::RunnerContext ctx;
    ctx.game = &game();
    std::ostringstream out, err;
    tenring::Runner runner(ctx, out, err);
    const std::string script =
        "tap no-object-has-this-name\n" + std::string(reinterpret_cast<const char*>(data), size);
    const int status = runner.run(script, "fuzz.txt");
    // 1: the check passed and the first line failed as it ran; 2: a line was refused.
    if (status != 1 && status != 2) __builtin_trap();
    return 0;
}
