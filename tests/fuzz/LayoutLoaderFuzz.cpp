// Fuzzes the layout loader: any file either loads (and resolves) or is refused with a LayoutError
// naming the file and the JSON path; anything else that escapes is a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tenring::LayoutLibrary library;
    try {
        library.loadText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
        library.resolve();
    } catch (const tenring::LayoutError&) {
    }
    return 0;
}
