#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tenring {

class GameRoot;

// A frame task, or a stage-level pointer-down handler (`Down`), that a screen adds or removes.
struct TaskPiece {
    std::string name;
    bool stageDown = false;
};

// What entering one kind of screen does to the frame tasks: removes, then adds in order. A name is
// never in both lists, so the order of the two does not change the result.
struct TaskRule {
    std::vector<TaskPiece> removes;
    std::vector<TaskPiece> adds;
};

// The task rules per kind of screen, by screen label ("launch" for the first screen). The game
// fills them; the entry actions apply their own at the step where their tasks change.
class TaskRules {
  public:
    void set(const std::string& screen, TaskRule rule) { rules_[screen] = std::move(rule); }
    // Throws std::out_of_range for a screen without a rule.
    const TaskRule& of(std::string_view screen) const;
    bool has(std::string_view screen) const { return rules_.find(screen) != rules_.end(); }
    const std::map<std::string, TaskRule, std::less<>>& all() const { return rules_; }

  private:
    std::map<std::string, TaskRule, std::less<>> rules_;
};

// Applies a screen's removes, or its adds, to the root's task list and stage handlers.
void removeTasksOf(GameRoot& root, std::string_view screen);
void addTasksOf(GameRoot& root, std::string_view screen);
// Both, removes first.
void applyTasksOf(GameRoot& root, std::string_view screen);

}  // namespace tenring
