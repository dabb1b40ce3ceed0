#pragma once
#include <mutex>
#include <string>

namespace tenring {

// A shared library opened the first time it is needed instead of when the program starts, so
// that loading it (and all it pulls in) stays off the way to the first frame. It may be opened
// from any thread, is opened once, and stays loaded for the life of the process.
class LateLibrary {
  public:
    explicit LateLibrary(std::string file) : file_(std::move(file)) {}
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    // Opens the library if it is not open yet; false when it cannot be (error() says why).
    bool open();
    // A function of the open library, or null (error() then names it).
    void* function(const char* name);
    const std::string& error() const { return error_; }

  private:
    std::string file_;
    std::once_flag once_;
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace tenring
