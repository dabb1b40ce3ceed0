#pragma once
#include <string_view>

#include "engine/KeyValueStore.h"
#include "profile/Value.h"

namespace tenring {

// The field of a record with this name, or nullptr; as quick for 20,000 fields as for 2.
const Field* findField(const Record& record, std::string_view name);
// A field read through the value rules: absent when the record lacks it.
Value fieldValue(const Record& record, std::string_view name);
// Gives the field its value, appending it when the record lacks it.
void setField(Record& record, std::string_view name, FieldValue value);

}  // namespace tenring
