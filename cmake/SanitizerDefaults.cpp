// Linked into every executable of a build: with the sanitizers, a report ends the run with an exit
// status of its own, never the 1 of a failed `expect` or the 2 of a bad script line, so a test
// driver can tell a memory fault or undefined behaviour from a test that merely failed. The
// environment's ASAN_OPTIONS and UBSAN_OPTIONS are read after these and still apply. Without the
// sanitizers nobody calls these functions.
#define TENRING_TEXT(x) #x
#define TENRING_VALUE_TEXT(x) TENRING_TEXT(x)
#define TENRING_EXIT_OPTION "exitcode=" TENRING_VALUE_TEXT(TENRING_SANITIZER_EXIT)

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return TENRING_EXIT_OPTION;
}

extern "C" __attribute__((visibility("default"), used)) const char* __ubsan_default_options() {
    return TENRING_EXIT_OPTION ":print_stacktrace=1";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return TENRING_EXIT_OPTION;
}

// The graphics libraries' allocations kept for the life of the process (named only while they stay
// loaded, see the SDL renderer); our own leaks are still reported.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:_dri.so\nleak:libgallium\nleak:libglapi\n"
           "leak:libLLVM\nleak:libdrm\nleak:libX11\nleak:libxcb\nleak:libEGL.so\nleak:libGL.so\n"
           "leak:libGLX.so\nleak:libdbus\n";
}
