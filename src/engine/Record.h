#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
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

// The fields of a stored record, in order. Looking a field up by name takes the same time however
// many fields the record has: a small record is searched, a large one keeps an index by name.
// A name given twice finds its first field.
class Record {
  public:
    using const_iterator = std::vector<Field>::const_iterator;

    Record() = default;
    Record(std::initializer_list<Field> fields);

    const_iterator begin() const { return fields_.begin(); }
    const_iterator end() const { return fields_.end(); }
    size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    const Field& operator[](size_t i) const { return fields_[i]; }
    void reserve(size_t n) { fields_.reserve(n); }

    // Appends a field, also when one of that name is there already.
    void push_back(Field field);
    // The field of this name, or nullptr.
    const Field* find(std::string_view name) const;
    // Gives the field of this name its value, appending it when the record lacks it.
    void set(std::string_view name, FieldValue value);

    bool operator==(const Record& other) const { return fields_ == other.fields_; }

  private:
    // Up to this many fields a search is quicker than an index.
    static constexpr size_t kSearchedUpTo = 16;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void indexFrom(size_t first);
    long position(std::string_view name) const;

    std::vector<Field> fields_;
    // Name to position of its first field; filled only past kSearchedUpTo fields.
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
};

}  // namespace tenring
