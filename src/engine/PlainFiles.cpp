#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/AssetFiles.h"
#include "engine/PlainFile.h"

namespace tenring {
namespace {

class PlainFiles : public AssetFiles {
  public:
    std::unique_ptr<AssetFile> open(const std::string& path, std::string& why) const override {
        // Not waiting on a FIFO: it is refused below like anything but a plain file.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            why = std::strerror(errno);
            return nullptr;
        }
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            why = kNotARegularFile;
            ::close(fd);
            return nullptr;
        }
        return std::make_unique<PlainFile>(fd, std::uint64_t(st.st_size));
    }
};

}  // namespace

const AssetFiles& AssetFiles::plain() {
    static const PlainFiles files;
    return files;
}

}  // namespace tenring
