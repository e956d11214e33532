// The desktop bus library that the window system loads keeps a few buffers for
// the process's life; the leak checker is told not to count them.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
