#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/KeyValueStore.h"
#include "profile/RecordSchema.h"
#include "profile/SavedRecords.h"
#include "profile/Value.h"

namespace tenring {

// The only way a save record changes. A save builds the whole new record: the record's fields in
// their order, each with its new value when it is among the changes and carried from the in-memory
// copy otherwise (absent when the copy lacks it); fields the copy holds beyond those are carried
// after them, changes naming other fields come last. The result becomes the copy, is written under
// the record's key, and the store is flushed. The flush result is returned; callers do not need it
// (a failed flush keeps everything and the next one retries).
//
// Throws Absent when a copy is not loaded yet (nothing is changed then) and std::out_of_range for a
// key that is no save record.

// The new record that saving `changes` over `copy` writes.
Record rewrittenRecord(const RecordSpec& spec, const Record& copy, const Record& changes);

bool saveRecord(KeyValueStore& store, SavedRecords& saved, std::string_view key,
                const Record& changes);

struct RecordChange {
    std::string_view key;
    Record changes;
};
// Several records changed by one action (a purchase: coins and unlocks), with one flush.
bool saveRecords(KeyValueStore& store, SavedRecords& saved,
                 std::initializer_list<RecordChange> changes);

// A timed level's best time: both plain-text keys of the pair, then one flush.
bool saveTimePair(KeyValueStore& store, const TimeKeys& keys, const std::string& clockText,
                  const std::string& millisecondsText);

// A plain-text key (the time keys) as a value: absent when the key is missing or holds a record.
Value readPlainText(KeyValueStore& store, const std::string& key);

}  // namespace tenring
