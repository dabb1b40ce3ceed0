#include "platform/sdl/RwopsFiles.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/sdl/RwopsFile.h"

namespace tenring {

SDL_RWops* RwopsFiles::openRwops(const std::string& path, std::string& why) {
    // Opening a FIFO would wait for a writer: anything in the file system but a plain file is
    // refused first. A path the file system does not have may still be SDL's (a package's asset).
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        why = kNotARegularFile;
        return nullptr;
    }
    errno = 0;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) why = errno != 0 ? std::strerror(errno) : SDL_GetError();
    return rw;
}

std::unique_ptr<AssetFile> RwopsFiles::open(const std::string& path, std::string& why) const {
    SDL_RWops* rw = openRwops(path, why);
    if (!rw) return nullptr;
    return std::make_unique<RwopsFile>(rw);
}

}  // namespace tenring
