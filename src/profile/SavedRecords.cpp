/*
 * Finds in-memory records by copy name or by key: the schema turns the name into a spec, and the
 * spec's index picks the copy. The schema is held by pointer, so it must outlive this object and
 * keep its size while in use. The by-name and by-key lookups return nullptr on a miss, while
 * loaded and field throw, with different exceptions for an unknown name and a copy not loaded yet.
 */
#include "profile/SavedRecords.h"

#include <stdexcept>
#include <string>

#include "engine/Absent.h"
#include "profile/RecordField.h"

namespace tenring {

namespace {
// An empty schema for the default constructor, so that schema_ is never null and every search
// simply misses.
const RecordSchema kNoRecords;
}

SavedRecords::SavedRecords() : schema_(&kNoRecords) {}

SavedRecords::SavedRecords(const RecordSchema& schema) {
    useSchema(schema);
}

void SavedRecords::useSchema(const RecordSchema& schema) {
    schema_ = &schema;
    // Drops whatever was loaded, even when the same schema is given again.
    copies_.assign(schema.size(), std::nullopt);
}

std::optional<Record>& SavedRecords::copy(std::string_view copyName) {
    std::optional<Record>* c = byCopyName(copyName);
    if (!c) throw std::out_of_range("no saved record is called " + std::string(copyName));
    return *c;
}

std::optional<Record>* SavedRecords::byCopyName(std::string_view copyName) {
    const RecordSpec* spec = schema_->findCopy(copyName);
    return spec ? &at(*spec) : nullptr;
}

const std::optional<Record>* SavedRecords::byCopyName(std::string_view copyName) const {
    // The shared lookup changes nothing, and its result goes back out as const.
    return const_cast<SavedRecords*>(this)->byCopyName(copyName);
}

std::optional<Record>* SavedRecords::byKey(std::string_view key) {
    const RecordSpec* spec = schema_->findKey(key);
    return spec ? &at(*spec) : nullptr;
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
