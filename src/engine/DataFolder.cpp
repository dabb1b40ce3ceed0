/*
 * Finds the folder of the game's data by trying places in order and taking the first that holds
 * the layout pack as a regular file.
 */
#include "engine/DataFolder.h"

#include <system_error>
#include <vector>

namespace tenring {

std::optional<DataFolder> findDataFolder(const std::string& override,
                                         const std::filesystem::path& exeFolder,
                                         std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> places;
    // An override is the only place tried, so a wrong one is reported rather than passed over.
    if (!override.empty()) {
        places.push_back(override);
    } else {
        places.push_back(exeFolder);
        places.push_back(exeFolder / ".." / "share" / "tenring");
    }
    for (const fs::path& place : places) {
        DataFolder data{place.lexically_normal()};
        // With an error code, a place that cannot be examined counts as a miss instead of
        // throwing.
        std::error_code ec;
        if (fs::is_regular_file(data.layoutPack(), ec)) return data;
    }
    if (!override.empty()) {
        error = "TENRING_DATA_DIR=" + override + " holds no layouts.pack";
        return std::nullopt;
    }
    // Without an override both places were added, so both indexes exist.
    error = "cannot find the game's data (layouts.pack) in " +
            places[0].lexically_normal().string() + " or " + places[1].lexically_normal().string() +
            "; set TENRING_DATA_DIR to the folder that holds it";
    return std::nullopt;
}

}  // namespace tenring
