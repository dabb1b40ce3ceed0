#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/AssetFiles.h"

namespace tenring {
namespace {

class PlainFile : public AssetFile {
  public:
    PlainFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~PlainFile() override { close(fd_); }
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    std::uint64_t size() const override { return size_; }

    bool readAt(std::uint64_t offset, void* into, std::size_t bytes, std::string& why) override {
        auto* out = static_cast<char*>(into);
        for (std::size_t got = 0; got < bytes;) {
            const ssize_t n = pread(fd_, out + got, bytes - got, off_t(offset + got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = n < 0 ? std::strerror(errno) : "it is shorter than it was";
                return false;
            }
            got += std::size_t(n);
        }
        return true;
    }

  private:
    int fd_;
    std::uint64_t size_;
};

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
