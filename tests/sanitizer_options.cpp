// Sanitizer settings for the programs that open repositories through the
// component (each function is read only by the sanitizer it names).
//
// The Subversion library keeps one cache for the whole process, made the
// first time a repository is opened and never freed; that is its design,
// not a leak of ours. Its allocation is recognised by the library function
// that makes it, which needs the full stack (the libraries have no frame
// pointers for the fast unwinder).

extern "C" const char* __lsan_default_suppressions() {
    return "leak:svn_cache__get_global_membuffer_cache\n";
}

extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

// The Berkeley DB back end of a new "bdb" repository takes its own
// read-write locks in an order ThreadSanitizer calls inverted, on one thread;
// those locks are the library's, not ours.
extern "C" const char* __tsan_default_suppressions() {
    return "deadlock:libdb-5.3.so\n";
}
