/*
 * Turns a set of field changes into a complete new record and puts it into both the in-memory copy
 * and the store. This runs in two stages: prepare finds the spec, demands a loaded copy and builds
 * the record, then commitToCopy replaces the copy and writes the key. An unknown key or an
 * unloaded copy throws in the first stage, while nothing has changed yet. The time texts have no
 * copy and go straight to the store.
 */
#include "profile/SaveRecord.h"

#include <stdexcept>
#include <vector>

#include "engine/Absent.h"
#include "profile/RecordField.h"

namespace tenring {

namespace {

const RecordSpec& specOf(const SavedRecords& saved, std::string_view key) {
    const RecordSpec* spec = saved.schema().findKey(key);
    if (!spec) throw std::out_of_range("no save record has the key " + std::string(key));
    return *spec;
}

bool listed(const Record& record, std::string_view name) {
    return findField(record, name);
}

FieldValue newValue(std::string_view name, const Record& copy, const Record& changes) {
    if (const Field* f = findField(changes, name)) return f->value;
    if (const Field* f = findField(copy, name)) return f->value;
    // A field that neither side holds still gets its place in the record, with an absent value.
    return Absentee{};
}

struct Prepared {
    const RecordSpec* spec;
    Record record;
};

Prepared prepare(SavedRecords& saved, std::string_view key, const Record& changes) {
    const RecordSpec& spec = specOf(saved, key);
    const std::optional<Record>& copy = saved.at(spec);
    if (!copy) throw Absent("saved record " + spec.copyName + " is not loaded yet");
    return {&spec, rewrittenRecord(spec, *copy, changes)};
}

void commitToCopy(KeyValueStore& store, SavedRecords& saved, Prepared& p) {
    // The copy is assigned first because the write below moves the record away.
    saved.at(*p.spec) = p.record;
    store.write(p.spec->key, std::move(p.record));
}

}  // namespace

// With spec fields a and b, a copy of b = 2, c = 3 and changes a = 1, d = 4, the result is a = 1,
// b = 2, c = 3, d = 4. The listed tests keep the last two loops from appending a name that is
// already there.
Record rewrittenRecord(const RecordSpec& spec, const Record& copy, const Record& changes) {
    Record out;
    for (const InitialField& f : spec.fields)
        out.push_back({f.name, newValue(f.name, copy, changes)});
    for (const std::string& name : spec.rewriteExtras)
        out.push_back({name, newValue(name, copy, changes)});
    for (const Field& f : copy)
        if (!listed(out, f.name)) out.push_back({f.name, newValue(f.name, copy, changes)});
    for (const Field& f : changes)
        if (!listed(out, f.name)) out.push_back(f);
    return out;
}

bool saveRecord(KeyValueStore& store, SavedRecords& saved, std::string_view key,
                const Record& changes) {
    Prepared p = prepare(saved, key, changes);
    commitToCopy(store, saved, p);
    return store.flush();
}

bool saveRecords(KeyValueStore& store, SavedRecords& saved,
                 std::initializer_list<RecordChange> changes) {
    // Build every record before changing anything, so an unloaded copy changes none of them.
    std::vector<Prepared> all;
    // Each record is built from the copy as it was before the action, so a key should appear once:
    // given twice, the later record would replace the earlier one.
    for (const RecordChange& c : changes) all.push_back(prepare(saved, c.key, c.changes));
    for (Prepared& p : all) commitToCopy(store, saved, p);
    return store.flush();
}

bool saveTimePair(KeyValueStore& store, const TimeKeys& keys, const std::string& clockText,
                  const std::string& millisecondsText) {
    // A record where a time text belongs is kept aside before the text replaces it.
    for (const char* key : {keys.textKey, keys.msKey}) {
        std::optional<StoredValue> old = store.read(key);
        if (old && std::holds_alternative<Record>(*old)) store.keepAside(key);
    }
    store.write(keys.textKey, clockText);
    store.write(keys.msKey, millisecondsText);
    return store.flush();
}

Value readPlainText(KeyValueStore& store, const std::string& key) {
    std::optional<StoredValue> v = store.read(key);
    if (!v) return Value();
    if (const std::string* s = std::get_if<std::string>(&*v)) return Value(*s);
    return Value();
}

}  // namespace tenring
