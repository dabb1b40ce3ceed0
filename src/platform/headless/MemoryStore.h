/*
 * Keeps each store's values in an ordered map, beside a play history and a flush count that a test
 * can look at directly. The opener creates a store the first time its name is asked for and owns
 * it from then on.
 */
#pragma once
#include <map>
#include <utility>
#include <vector>

#include "engine/KeyValueStore.h"
#include "platform/headless/MemoryPlayHistory.h"

namespace tenring {

// A store that lives in memory only: for tests.
class MemoryStore : public KeyValueStore {
  public:
    std::optional<StoredValue> read(const std::string& key) override {
        auto it = data_.find(key);
        if (it == data_.end()) return std::nullopt;
        return it->second;
    }
    void write(const std::string& key, const StoredValue& value) override { data_[key] = value; }
    void remove(const std::string& key) override { data_.erase(key); }
    bool flush() override {
        ++flushes;
        return true;
    }
    std::vector<std::string> keys() override {
        std::vector<std::string> out;
        for (const auto& [k, v] : data_) out.push_back(k);
        return out;
    }
    // Copies the value and leaves the original in place; a missing key adds nothing, and a
    // repeated call adds another entry.
    void keepAside(const std::string& key) override {
        if (auto v = read(key)) keptAside.emplace_back(key, *v);
    }
    PlayHistory* history() override { return &plays; }
    int flushes = 0;
    std::vector<std::pair<std::string, StoredValue>> keptAside;
    MemoryPlayHistory plays;

  private:
    std::map<std::string, StoredValue> data_;
};

class MemoryStoreOpener : public StoreOpener {
  public:
    // Map nodes do not move, so the returned reference stays valid while other stores are opened.
    KeyValueStore& open(const std::string& name) override { return stores_[name]; }

  private:
    std::map<std::string, MemoryStore> stores_;
};

}  // namespace tenring
