#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Absent.h"
#include "engine/NamedList.h"

namespace tenring {

using FrameTask = std::function<void()>;

// The frame tasks, run once per display frame in the order they were added. Adding a registered
// task changes nothing (it keeps its place); removing an unregistered one does nothing. A task that
// meets an absent object stops there and runs again next frame; the tasks after it still run.
class TaskList {
  public:
    bool add(const std::string& name, FrameTask task) { return list_.add(name, std::move(task)); }
    bool remove(const std::string& name) { return list_.remove(name); }
    bool contains(const std::string& name) const { return list_.contains(name); }
    std::vector<std::string> names() const { return list_.names(); }
    size_t size() const { return list_.size(); }
    void run() {
        list_.forEach([](const std::string&, const FrameTask& t) { runGuarded(t); });
    }

  private:
    NamedList<FrameTask> list_;
};

}  // namespace tenring
