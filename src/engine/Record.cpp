/*
 * Finds fields by scanning the vector while there are few, and through a map from name to position
 * once there are more than kSearchedUpTo. Positions stay valid because fields are appended or
 * given new values, not moved.
 */
#include "engine/Record.h"

namespace tenring {

Record::Record(std::initializer_list<Field> fields) : fields_(fields) {
    if (fields_.size() > kSearchedUpTo) indexFrom(0);
}

void Record::indexFrom(size_t first) {
    // try_emplace leaves a present key alone, so the first of two equal names wins.
    for (size_t i = first; i < fields_.size(); ++i) index_.try_emplace(fields_[i].name, i);
}

void Record::push_back(Field field) {
    fields_.push_back(std::move(field));
    // The 17th field indexes the whole record, later ones just themselves.
    if (fields_.size() == kSearchedUpTo + 1)
        indexFrom(0);
    else if (fields_.size() > kSearchedUpTo)
        indexFrom(fields_.size() - 1);
}

long Record::position(std::string_view name) const {
    if (fields_.size() > kSearchedUpTo) {
        auto it = index_.find(name);
        return it == index_.end() ? -1 : long(it->second);
    }
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name) return long(i);
    return -1;
}

const Field* Record::find(std::string_view name) const {
    long i = position(name);
    return i < 0 ? nullptr : &fields_[size_t(i)];
}

void Record::set(std::string_view name, FieldValue value) {
    long i = position(name);
    if (i >= 0)
        fields_[size_t(i)].value = std::move(value);
    else
        push_back({std::string(name), std::move(value)});
}

}  // namespace tenring
