// Sanitizer settings for the programs that open repositories through the
// component or load copies of the library (each function is read only by
// the sanitizer it names).
//
// The Subversion library keeps one cache for the whole process, made the
// first time a repository is opened and never freed; that is its design,
// not a leak of ours. Its allocation is recognised by the library function
// that makes it, which needs the full stack (the libraries have no frame
// pointers for the fast unwinder).

extern "C" const char* __lsan_default_suppressions() {
    return "leak:svn_cache__get_global_membuffer_cache\n";
}

// The runtime of this compiler takes a dynamic thread-local block of a
// loaded library for one of an old C library whenever its address happens to
// sit 16 bytes into a page, reads a range from the two words before it, and
// its leak check then dies scanning that range ("Tracer caught signal 11")
// after the test passed. Whether it happens depends on where the blocks
// land, so a change of layout anywhere turns it on or off; without the
// interception the blocks are still scanned as the heap blocks they are.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0:intercept_tls_get_addr=0";
}

// The Berkeley DB back end of a new "bdb" repository takes its own
// read-write locks in an order ThreadSanitizer calls inverted, on one thread;
// those locks are the library's, not ours.
extern "C" const char* __tsan_default_suppressions() {
    return "deadlock:libdb-5.3.so\n";
}
