#pragma once
#include <optional>
#include <string_view>

#include "engine/KeyValueStore.h"
#include "profile/Value.h"

namespace tenring {

// The in-memory copies of the save records, one per record key, named as the game names them.
// A copy is empty until the main menu has loaded it; reads of an empty copy throw Absent.
// Every change goes through saveRecord (SaveRecord.h), so copy and store never differ.
struct SavedRecords {
    // options, coins, weapon unlocks, equipped weapons
    std::optional<Record> savedSNoption;
    std::optional<Record> savedSNCoin;
    std::optional<Record> savedSNUnlock;
    std::optional<Record> savedSNEquip;
    // best scores
    std::optional<Record> savedSN;
    std::optional<Record> savedSN2;
    std::optional<Record> savedSN3;
    std::optional<Record> savedSN4;
    std::optional<Record> savedSN5;
    // medals, category 1
    std::optional<Record> savedMEDAL;
    std::optional<Record> savedMEDAL2;
    std::optional<Record> savedMEDAL3;
    std::optional<Record> savedMEDAL4;
    std::optional<Record> savedMEDAL5;
    std::optional<Record> savedMEDAL6;
    std::optional<Record> savedMEDAL7;
    std::optional<Record> savedMEDAL8;
    std::optional<Record> savedMEDAL9;
    std::optional<Record> savedMEDAL10;
    // medals, category 2
    std::optional<Record> savedMEDALb;
    std::optional<Record> savedMEDALb2;
    std::optional<Record> savedMEDALb3;
    std::optional<Record> savedMEDALb4;
    std::optional<Record> savedMEDALb5;
    std::optional<Record> savedMEDALb6;
    std::optional<Record> savedMEDALb7;
    std::optional<Record> savedMEDALb8;
    std::optional<Record> savedMEDALb9;
    std::optional<Record> savedMEDALb10;
    // medals of the levelMc records: created, never written
    std::optional<Record> savedMEDALc;
    std::optional<Record> savedMEDALc2;
    std::optional<Record> savedMEDALc3;
    std::optional<Record> savedMEDALc4;
    std::optional<Record> savedMEDALc5;
    std::optional<Record> savedMEDALc6;
    std::optional<Record> savedMEDALc7;
    std::optional<Record> savedMEDALc8;
    std::optional<Record> savedMEDALc9;
    std::optional<Record> savedMEDALc10;
    // medals, category 3
    std::optional<Record> savedMEDALd;
    std::optional<Record> savedMEDALd2;
    std::optional<Record> savedMEDALd3;
    std::optional<Record> savedMEDALd4;
    std::optional<Record> savedMEDALd5;
    std::optional<Record> savedMEDALd6;
    std::optional<Record> savedMEDALd7;
    std::optional<Record> savedMEDALd8;
    std::optional<Record> savedMEDALd9;
    std::optional<Record> savedMEDALd10;
    // medals, bonus range
    std::optional<Record> savedMEDALe;
    std::optional<Record> savedMEDALe2;
    std::optional<Record> savedMEDALe3;
    std::optional<Record> savedMEDALe4;
    std::optional<Record> savedMEDALe5;
    // shot statistics
    std::optional<Record> savedSNstats;

    static constexpr int kCount = 55;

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
};

// One field of a copy; throws Absent when the copy is not loaded yet.
Value fieldOf(const std::optional<Record>& copy, std::string_view fieldName);

}  // namespace tenring
