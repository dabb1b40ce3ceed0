// Stands in for the game in the driver's own tests: takes the game's command line and commits the
// fault its script names ("use-after-free", "overflow"), as a sanitized build of a faulty game would.
#include <climits>
#include <cstdlib>
#include <string>

namespace {

volatile int sink;

}  // namespace

int main(int argc, char** argv) {
    const std::string fault = argc > 0 ? argv[argc - 1] : "";
    if (fault == "use-after-free") {
        int* volatile p = static_cast<int*>(std::malloc(sizeof(int)));
        std::free(p);
        sink = *p;
    } else if (fault == "overflow") {
        int big = INT_MAX;
        sink = big + argc;
    }
    return 0;
}
