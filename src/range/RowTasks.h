#pragma once
#include <span>

#include "shell/GameRoot.h"

namespace tenring::range {

// Defines one frame task per row, by the row's name; each runs the family's function on its row.
template <class Row>
void defineRowTasks(GameRoot& root, std::span<const Row> rows, void (*run)(GameRoot&, const Row&)) {
    for (const Row& row : rows) root.defineTask(row.name, [&root, &row, run] { run(root, row); });
}

}  // namespace tenring::range
