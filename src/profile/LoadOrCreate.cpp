#include "profile/LoadOrCreate.h"

#include <string>

#include "profile/Coins.h"
#include "profile/RecordSchema.h"

namespace tenring {

bool loadOrCreate(KeyValueStore& store, SavedRecords& saved, DebugLog& log) {
    bool coinCreated = false;
    for (const RecordSpec& spec : saved.schema().specs()) {
        std::optional<Record>& copy = saved.at(spec);
        std::optional<StoredValue> stored = store.read(spec.key);
        if (stored) {
            if (const Record* record = std::get_if<Record>(&*stored)) {
                copy = *record;
                continue;
            }
            // A plain text where a record belongs cannot be read as one: the record is made anew,
            // and the text is kept aside first, as a row that does not decode is (that one reads
            // as missing and never gets here).
            log.write("Save key " + spec.key +
                      " held a plain text instead of a record; creating the record again");
            store.keepAside(spec.key);
        }
        copy = initialRecord(spec);
        store.write(spec.key, *copy);
        store.flush();
        if (spec.createdLog) log.write(*spec.createdLog);
        if (spec.key == coins::kKey) coinCreated = true;
    }
    return coinCreated;
}

}  // namespace tenring
