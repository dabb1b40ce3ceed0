#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/KeyValueStore.h"
#include "profile/RecordSchema.h"
#include "profile/Value.h"

namespace tenring {

// The in-memory copies of the save records: one per record of a schema, at the record's index,
// named as the game names them (`savedSNCoin`, `savedMEDALb3`).
// A copy is empty until the main menu has loaded it; reads of an empty copy throw Absent.
// Every change goes through saveRecord (SaveRecord.h), so copy and store never differ.
class SavedRecords {
  public:
    // No records until a schema is given.
    SavedRecords();
    explicit SavedRecords(const RecordSchema& schema);
    // Every copy empty, one per record of the schema.
    void useSchema(const RecordSchema& schema);
    const RecordSchema& schema() const { return *schema_; }

    // The copy of a record of the schema.
    std::optional<Record>& at(const RecordSpec& spec) { return copies_.at(spec.index); }
    const std::optional<Record>& at(const RecordSpec& spec) const { return copies_.at(spec.index); }
    // The copy with this name; throws std::out_of_range when there is no such copy.
    std::optional<Record>& copy(std::string_view copyName);

    // The copy with this name (`savedMEDALb3`) or of this record key (`levelMb3`); nullptr when
    // there is no such copy.
    std::optional<Record>* byCopyName(std::string_view copyName);
    const std::optional<Record>* byCopyName(std::string_view copyName) const;
    std::optional<Record>* byKey(std::string_view key);
    const std::optional<Record>* byKey(std::string_view key) const;

    // The loaded record of a copy name; throws Absent when it is not loaded yet and
    // std::out_of_range when there is no such copy.
    const Record& loaded(std::string_view copyName) const;
    // One field of a loaded copy through the value rules (absent when the record lacks the
    // field); throws as loaded() does.
    Value field(std::string_view copyName, std::string_view fieldName) const;

  private:
    const RecordSchema* schema_;
    std::vector<std::optional<Record>> copies_;
};

// One field of a copy; throws Absent when the copy is not loaded yet.
Value fieldOf(const std::optional<Record>& copy, std::string_view fieldName);

}  // namespace tenring
