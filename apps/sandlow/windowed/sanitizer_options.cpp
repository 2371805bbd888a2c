// Sanitizer builds: the OpenGL driver keeps allocations until the process ends, so leak checks would fail on
// memory that is not ours; address and undefined-behaviour checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
