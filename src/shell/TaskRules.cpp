/*
 * Looks up a screen's task rule by its label and carries it out on the root, sending a piece to
 * the pointer-down handlers or to the frame tasks according to its flag.
 */
#include "shell/TaskRules.h"

#include <stdexcept>

#include "shell/GameRoot.h"

namespace tenring {

const TaskRule& TaskRules::of(std::string_view screen) const {
    auto it = rules_.find(screen);
    if (it == rules_.end())
        throw std::out_of_range("no task rule for the screen \"" + std::string(screen) + "\"");
    return it->second;
}

namespace {

void change(GameRoot& root, const std::vector<TaskPiece>& pieces, bool add) {
    for (const TaskPiece& p : pieces) {
        if (p.stageDown && add)
            root.addStageDown(p.name);
        else if (p.stageDown)
            root.removeStageDown(p.name);
        else if (add)
            root.addTask(p.name);
        else
            root.removeTask(p.name);
    }
}

}  // namespace

// The lookup throws before the loop begins, so a label without a rule leaves the root's tasks and
// handlers as they were.
void removeTasksOf(GameRoot& root, std::string_view screen) {
    change(root, root.taskRules.of(screen).removes, false);
}

void addTasksOf(GameRoot& root, std::string_view screen) {
    change(root, root.taskRules.of(screen).adds, true);
}

void applyTasksOf(GameRoot& root, std::string_view screen) {
    removeTasksOf(root, screen);
    addTasksOf(root, screen);
}

}  // namespace tenring
