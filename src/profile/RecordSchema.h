#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"

namespace tenring {

// A field and its value when the record is created: a text, or else a number.
struct InitialField {
    std::string name;
    std::optional<std::string> text;
    double number = 0;
};

// One record of the save: its key, the name of its in-memory copy, its fields at creation, the
// debug log line written when it is created, and the fields a rewrite writes beyond those
// (carried from the copy).
struct RecordSpec {
    std::string key;
    std::string copyName;
    std::vector<InitialField> fields;
    std::optional<std::string> createdLog;
    std::vector<std::string> rewriteExtras;
    size_t index = 0;  // its place in the schema, and of its copy among the saved records
};

// The records of a save in load-or-create order. The game's rows come from its content
// catalogue; the schema only keeps them and finds them.
class RecordSchema {
  public:
    // Appends a record; its index is its place.
    void add(RecordSpec spec);
    std::span<const RecordSpec> specs() const { return specs_; }
    size_t size() const { return specs_.size(); }
    const RecordSpec* findKey(std::string_view key) const;
    const RecordSpec* findCopy(std::string_view copyName) const;

  private:
    std::vector<RecordSpec> specs_;
};

// The record as created: the initial fields in order with their kinds.
Record initialRecord(const RecordSpec& spec);

// The pair of plain-text keys a timed level keeps its best time in: the clock text (MM:SS.t) and
// the same time as a text of whole milliseconds.
struct TimeKeys {
    const char* level;
    const char* textKey;
    const char* msKey;
};

}  // namespace tenring
