#pragma once

namespace tenring {

class Runner;
struct RunnerContext;

// The runner's expressions of what the game shows and has done, each led by a word: `screen`,
// `tasks`, `keys` (the save's), `handlers PATH click|tap|down|up|outside` (`stage` for the
// stage's own), `log` and `absent` (the lines since the last read), `sounds` and `vibrations`
// (the plays since the last read), `volume`, and `channel channel|channel2` (what the root's
// channel plays).
void addStateExpressions(Runner& runner, const RunnerContext& ctx);

}  // namespace tenring
