#include "apr_runtime.h"

#include <apr_general.h>
#include <svn_dso.h>
#include <svn_error.h>
#include <svn_fs.h>
#include <svn_pools.h>
#include <svn_ra.h>
#include <svn_utf.h>

#include <mutex>

namespace harbrook::component {

namespace {

// Lives for the rest of the process: the libraries keep pointers into it.
apr_pool_t* processPool = nullptr;

void InitializeOnce() {
    apr_initialize();
    // A failed internal check of the libraries becomes an error of the call
    // instead of ending the host process.
    svn_error_set_malfunction_handler(svn_error_raise_on_malfunction);
    processPool = svn_pool_create(nullptr);
    // The loadable parts of the libraries must be loaded under a lock when
    // several threads start calls at once.
    svn_error_clear(svn_dso_initialize2());
    // Texts are UTF-8 throughout, whatever locale the host process runs in;
    // without this a "C" host could not name a file with a non-ASCII letter.
    svn_utf_initialize2(TRUE, processPool);
    svn_error_clear(svn_fs_initialize(processPool));
    svn_error_clear(svn_ra_initialize(processPool));
}

}  // namespace

void InitializeSubversion() {
    static std::once_flag once;
    std::call_once(once, InitializeOnce);
}

Pool::Pool(apr_pool_t* parent) {
    InitializeSubversion();
    pool_ = svn_pool_create(parent);
}

Pool::~Pool() {
    svn_pool_destroy(pool_);
}

void Pool::Clear() {
    svn_pool_clear(pool_);
}

}  // namespace harbrook::component
