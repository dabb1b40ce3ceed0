#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace tenring {

// The folder of the game's shipped data: the layout pack, the sounds and the fonts. An installed
// game keeps it in share/tenring beside its bin/ folder; the build tree lays it out the same way.
struct DataFolder {
    std::filesystem::path root;

    std::filesystem::path layoutPack() const { return root / "layouts.pack"; }
    std::filesystem::path sounds() const { return root / "sounds"; }
    std::filesystem::path font(bool bold) const {
        return root / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    }
};

// Finds the data folder of a game whose executable lies in exeFolder: the override (the value of
// TENRING_DATA_DIR) alone when it is given, else exeFolder itself, then exeFolder/../share/tenring;
// the first that holds a layout pack. Empty with a message naming every place tried when none
// does.
std::optional<DataFolder> findDataFolder(const std::string& override,
                                         const std::filesystem::path& exeFolder,
                                         std::string& error);

}  // namespace tenring
