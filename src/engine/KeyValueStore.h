#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/PlayHistory.h"
#include "engine/Record.h"

namespace tenring {

// A stored value: a plain text or a record.
using StoredValue = std::variant<std::string, Record>;

// A persistent key/value store with an explicit flush.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<StoredValue> read(const std::string& key) = 0;
    // Reads the key from where it is kept, past any copy in memory: what a look into the save
    // file would show (the script runner's `record`).
    virtual std::optional<StoredValue> readKept(const std::string& key) { return read(key); }
    virtual void write(const std::string& key, const StoredValue& value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Makes everything written so far durable; false when that failed (the writes are kept and the
    // next flush tries again).
    virtual bool flush() = 0;
    virtual std::vector<std::string> keys() = 0;  // sorted
    // Copies the value stored under the key, exactly as it is, to where damaged values are kept,
    // before a writer replaces a value of the wrong kind (a plain text where a record belongs).
    virtual void keepAside(const std::string& key) = 0;
    // The history of plays kept in the same save; null where the store keeps none.
    virtual PlayHistory* history() { return nullptr; }
};

// Opens stores by name; the same name gives the same store.
class StoreOpener {
  public:
    virtual ~StoreOpener() = default;
    virtual KeyValueStore& open(const std::string& name) = 0;
    // One step of the game (an event handler, a frame's tasks and animations): from beginStep()
    // to endStep() a store may take its flushes as one, made when the step ends, so the writes of
    // one step reach the save together or not at all. Steps may nest; each end commits.
    virtual void beginStep() {}
    virtual void endStep() {}
};

// Holds a step of the stores open for a scope (nothing without an opener).
class SaveStep {
  public:
    explicit SaveStep(StoreOpener* stores) : stores_(stores) {
        if (stores_) stores_->beginStep();
    }
    ~SaveStep() {
        if (stores_) stores_->endStep();
    }
    SaveStep(const SaveStep&) = delete;
    SaveStep& operator=(const SaveStep&) = delete;

  private:
    StoreOpener* stores_;
};

}  // namespace tenring
