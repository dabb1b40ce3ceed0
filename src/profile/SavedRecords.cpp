#include "profile/SavedRecords.h"

#include <stdexcept>
#include <string>

#include "engine/Absent.h"
#include "profile/RecordField.h"
#include "profile/RecordSchema.h"

namespace tenring {

std::optional<Record>* SavedRecords::byCopyName(std::string_view copyName) {
    const RecordSpec* spec = findRecordSpecByCopy(copyName);
    return spec ? &(this->*spec->copy) : nullptr;
}

const std::optional<Record>* SavedRecords::byCopyName(std::string_view copyName) const {
    return const_cast<SavedRecords*>(this)->byCopyName(copyName);
}

std::optional<Record>* SavedRecords::byKey(std::string_view key) {
    const RecordSpec* spec = findRecordSpec(key);
    return spec ? &(this->*spec->copy) : nullptr;
}

const std::optional<Record>* SavedRecords::byKey(std::string_view key) const {
    return const_cast<SavedRecords*>(this)->byKey(key);
}

const Record& SavedRecords::loaded(std::string_view copyName) const {
    const std::optional<Record>* copy = byCopyName(copyName);
    if (!copy) throw std::out_of_range("no saved record is called " + std::string(copyName));
    if (!*copy) throw Absent("saved record " + std::string(copyName) + " is not loaded yet");
    return **copy;
}

Value SavedRecords::field(std::string_view copyName, std::string_view fieldName) const {
    return fieldValue(loaded(copyName), fieldName);
}

Value fieldOf(const std::optional<Record>& copy, std::string_view fieldName) {
    if (!copy)
        throw Absent("saved record is not loaded yet (reading " + std::string(fieldName) + ")");
    return fieldValue(*copy, fieldName);
}

}  // namespace tenring
