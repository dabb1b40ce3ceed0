#pragma once

namespace tenring {

class TaskRules;

// Fills the task rules of every kind of screen: the launch screen, the menus, the select screens
// and each of the 34 levels. Their groups come from the family tables and the level catalogue.
void setScreenTaskRules(TaskRules& rules);

}  // namespace tenring
