#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "engine/KeyValueStore.h"
#include "profile/SavedRecords.h"

namespace tenring {

// A field and its value when the record is created: a text, or a number when text is nullptr.
struct InitialField {
    const char* name;
    const char* text;
    double number;
};

// One record of the save: its key, its in-memory copy, its fields at creation, the debug log line
// written when it is created, and the fields a rewrite writes beyond those (carried from the copy).
struct RecordSpec {
    const char* key;
    const char* copyName;
    std::optional<Record> SavedRecords::*copy;
    std::span<const InitialField> fields;
    const char* createdLog;  // nullptr: no line
    std::span<const char* const> rewriteExtras;
};

// The 55 records in load-or-create order.
std::span<const RecordSpec> recordSpecs();
const RecordSpec* findRecordSpec(std::string_view key);
const RecordSpec* findRecordSpecByCopy(std::string_view copyName);
// The record as created: the initial fields in order with their kinds.
Record initialRecord(const RecordSpec& spec);

// The pair of plain-text keys a timed level keeps its best time in: the clock text (MM:SS.t) and
// the same time as a text of whole milliseconds.
struct TimeKeys {
    const char* level;
    const char* textKey;
    const char* msKey;
};
std::span<const TimeKeys> timeKeys();
const TimeKeys* findTimeKeys(std::string_view level);

}  // namespace tenring
