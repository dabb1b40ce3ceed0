/*
 * Fills a caller's buffer from an owned descriptor; pread takes the offset itself, so no file
 * position carries over between calls.
 */
#include "engine/PlainFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace tenring {

PlainFile::~PlainFile() {
    close(fd_);
}

bool PlainFile::readAt(std::uint64_t offset, void* into, std::size_t bytes, std::string& why) {
    auto* out = static_cast<char*>(into);
    for (std::size_t got = 0; got < bytes;) {
        const ssize_t n = pread(fd_, out + got, bytes - got, off_t(offset + got));
        if (n < 0 && errno == EINTR) continue;
        // Zero means end of file, which sets no errno.
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "it is shorter than it was";
            return false;
        }
        got += std::size_t(n);
    }
    return true;
}

}  // namespace tenring
