// Defaults the sanitizer runtime reads before main in every test program of a sanitized build
// (options given in the environment come after them and win).
//
// The leak checker's hook on __tls_get_addr guesses each dynamic TLS block's extent from a
// header that old C libraries wrote before the block. This one takes the block from malloc,
// and when a block starts 16 bytes past a page (the GL driver's compiler library keeps one on
// the main thread) the hook reads the allocator's own chunk header as that header: at exit the
// tracer then scans a range that starts at a small number, and crashes. Every range the hook
// records here is otherwise empty; the blocks and the table pointing to them are ordinary heap
// blocks reached from each thread's static TLS, so the leak pass still scans what they hold.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
#endif
