#pragma once

namespace tenring {

class Content;
class TaskRules;

// Fills the task rules of every kind of screen: the launch screen, the menus, the select screens
// and each level. Their groups come from the family tables and the content's levels.
void setScreenTaskRules(TaskRules& rules, const Content& content);

}  // namespace tenring
