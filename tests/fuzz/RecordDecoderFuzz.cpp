// Fuzzes the decoder of a stored row: any text decodes or is refused, never a crash; and what
// decodes is written back to a text that decodes to the same value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sqlite/SqliteStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using tenring::SqliteStore;
    const auto value = SqliteStore::decode(std::string(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    const auto again = SqliteStore::decode(SqliteStore::encode(*value));
    if (!again || !(*again == *value)) __builtin_trap();
    return 0;
}
