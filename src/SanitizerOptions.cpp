// Linked into every program of the sanitizer build (see the top CMakeLists.txt). A finding stops
// the program with an exit code of its own, so a script run stopped by one is never read as a
// failed expect (1), a script error (2) or a timed-out until (3). The environment's
// ASAN_OPTIONS/UBSAN_OPTIONS still override any of these.
extern "C" const char* __asan_default_options() { return "halt_on_error=1:exitcode=86:detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:exitcode=86:print_stacktrace=1"; }
extern "C" const char* __lsan_default_options() { return "exitcode=86"; }
