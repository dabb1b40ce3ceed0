#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tenring {

// An ordered list of distinct entries by name: adding a present name changes nothing, removing an
// absent one does nothing, a removed and re-added entry goes to the end. Safe to change while it
// runs: removals are marked and swept when the outermost run ends; entries added during a run wait
// for the next one.
template <class Fn>
class NamedList {
  public:
    bool add(std::string name, Fn fn) {
        if (contains(name)) return false;
        entries_.push_back({std::move(name), std::make_shared<const Fn>(std::move(fn)), false});
        return true;
    }

    bool remove(std::string_view name) {
        for (auto& e : entries_) {
            if (!e.dead && e.name == name) {
                e.dead = true;
                dirty_ = true;
                sweep();
                return true;
            }
        }
        return false;
    }

    void clear() {
        for (auto& e : entries_) e.dead = true;
        dirty_ = true;
        sweep();
    }

    bool contains(std::string_view name) const {
        for (const auto& e : entries_)
            if (!e.dead && e.name == name) return true;
        return false;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : entries_)
            if (!e.dead) out.push_back(e.name);
        return out;
    }

    size_t size() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e.dead ? 0 : 1;
        return n;
    }
    bool empty() const { return size() == 0; }

    // Calls visit(name, fn) for every live entry present when the run began, in order.
    template <class Visit>
    void forEach(Visit&& visit) {
        const size_t count = entries_.size();
        ++running_;
        struct Done {
            NamedList* self;
            ~Done() {
                if (--self->running_ == 0) self->sweep();
            }
        } done{this};
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (entries_[i].dead) continue;
            std::shared_ptr<const Fn> fn = entries_[i].fn;
            const std::string name = entries_[i].name;
            visit(name, *fn);
        }
    }

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<const Fn> fn;
        bool dead;
    };

    void sweep() {
        if (running_ > 0 || !dirty_) return;
        std::erase_if(entries_, [](const Entry& e) { return e.dead; });
        dirty_ = false;
    }

    std::vector<Entry> entries_;
    int running_ = 0;
    bool dirty_ = false;
};

}  // namespace tenring
