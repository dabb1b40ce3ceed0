#pragma once
#include "engine/DebugLog.h"
#include "engine/KeyValueStore.h"
#include "profile/SavedRecords.h"

namespace tenring {

// Run on every entry into the main menu: each of the 55 save records, in schema order, is loaded
// into its copy when its key holds a record (unchanged, whatever fields it lacks) or else created
// with its values at creation, written, flushed at once and announced by its debug log line. A
// plain text found where a record belongs is kept aside (KeyValueStore::keepAside) first.
// Returns true when the coin record was created (a first start: the welcome panel shows).
bool loadOrCreate(KeyValueStore& store, SavedRecords& saved, DebugLog& log);

}  // namespace tenring
