#include "profile/RecordField.h"

namespace tenring {

const Field* findField(const Record& record, std::string_view name) {
    for (const Field& f : record)
        if (f.name == name) return &f;
    return nullptr;
}

Value fieldValue(const Record& record, std::string_view name) {
    const Field* f = findField(record, name);
    return f ? Value(f->value) : Value();
}

void setField(Record& record, std::string_view name, FieldValue value) {
    for (Field& f : record) {
        if (f.name == name) {
            f.value = std::move(value);
            return;
        }
    }
    record.push_back({std::string(name), std::move(value)});
}

}  // namespace tenring
