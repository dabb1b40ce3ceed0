/*
 * Keeps record specs in the order they were added and searches them from the front, so the first
 * match wins.
 */
#include "profile/RecordSchema.h"

namespace tenring {

void RecordSchema::add(RecordSpec spec) {
    spec.index = specs_.size();
    // Growing the list can move the specs, so pointers from the finders hold only until the next
    // add.
    specs_.push_back(std::move(spec));
}

const RecordSpec* RecordSchema::findKey(std::string_view key) const {
    for (const RecordSpec& r : specs_)
        if (key == r.key) return &r;
    return nullptr;
}

const RecordSpec* RecordSchema::findCopy(std::string_view copyName) const {
    for (const RecordSpec& r : specs_)
        if (copyName == r.copyName) return &r;
    return nullptr;
}

Record initialRecord(const RecordSpec& spec) {
    Record out;
    out.reserve(spec.fields.size());
    for (const InitialField& f : spec.fields) {
        if (f.text)
            out.push_back({f.name, *f.text});
        else
            out.push_back({f.name, f.number});
    }
    return out;
}

}  // namespace tenring
