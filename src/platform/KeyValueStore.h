#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tenring {

struct Absentee {
    bool operator==(const Absentee&) const = default;
};
// One field of a record: absent, a text or a number.
using FieldValue = std::variant<Absentee, std::string, double>;

struct Field {
    std::string name;
    FieldValue value;
    bool operator==(const Field&) const = default;
};
// A record keeps its fields in order.
using Record = std::vector<Field>;
// A stored value: a plain text or a record.
using StoredValue = std::variant<std::string, Record>;

// A persistent key/value store with an explicit flush.
class KeyValueStore {
  public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<StoredValue> read(const std::string& key) = 0;
    virtual void write(const std::string& key, const StoredValue& value) = 0;
    virtual void remove(const std::string& key) = 0;
    // Makes everything written so far durable; false when that failed (the writes are kept and the
    // next flush tries again).
    virtual bool flush() = 0;
    virtual std::vector<std::string> keys() = 0;  // sorted
};

// Opens stores by name; the same name gives the same store.
class StoreOpener {
  public:
    virtual ~StoreOpener() = default;
    virtual KeyValueStore& open(const std::string& name) = 0;
};

}  // namespace tenring
