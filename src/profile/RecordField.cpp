/*
 * Reads and sets record fields by name; a missing field reads as an absent Value, so callers of
 * fieldValue need no null test.
 */
#include "profile/RecordField.h"

namespace tenring {

const Field* findField(const Record& record, std::string_view name) {
    return record.find(name);
}

Value fieldValue(const Record& record, std::string_view name) {
    const Field* f = findField(record, name);
    return f ? Value(f->value) : Value();
}

void setField(Record& record, std::string_view name, FieldValue value) {
    record.set(name, std::move(value));
}

}  // namespace tenring
