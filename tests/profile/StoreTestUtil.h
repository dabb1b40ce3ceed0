/*
 * Helpers for the profile tests: a memory store that notes its writes, and show(), which turns
 * records and stored values into short texts so that a test can compare a whole record, field
 * order and kinds included, with one string.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/headless/MemoryStore.h"

namespace tenring {

// A memory store that remembers which keys were written, in order.
class RecordingStore : public MemoryStore {
  public:
    // A key written twice is listed twice, which is how the tests notice needless writes.
    void write(const std::string& key, const StoredValue& value) override {
        written.push_back(key);
        MemoryStore::write(key, value);
    }
    std::vector<std::string> written;
};

// A record in one line: name="text", name=12, name=- (absent).
inline std::string show(const Record& r) {
    // An empty record gives an empty text. A number with a fraction is cut and marked, so 2.5
    // shows as 2(fraction) and cannot pass for 2.
    std::string out;
    for (const Field& f : r) {
        if (!out.empty()) out += ' ';
        out += f.name + '=';
        if (const std::string* s = std::get_if<std::string>(&f.value))
            out += '"' + *s + '"';
        else if (const double* d = std::get_if<double>(&f.value))
            out += std::to_string(static_cast<long long>(*d)) +
                   (*d == static_cast<long long>(*d) ? "" : "(fraction)");
        else
            out += '-';
    }
    return out;
}

// Keeps a missing key apart from an empty record, which shows as an empty text.
inline std::string show(const std::optional<StoredValue>& v) {
    if (!v) return "(missing)";
    if (const std::string* s = std::get_if<std::string>(&*v)) return "plain \"" + *s + '"';
    return show(std::get<Record>(*v));
}

}  // namespace tenring
