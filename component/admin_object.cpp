/*
 * Creates a Subversion repository at a given path with the FSFS or Berkeley DB back end, and turns
 * every failure into a COM error.
 */
#include "admin_object.h"

#include <svn_dirent_uri.h>
#include <svn_fs.h>
#include <svn_hash.h>
#include <svn_io.h>
#include <svn_repos.h>

#include "apr_runtime.h"
#include "client_call.h"
#include "path_text.h"
#include "process_state.h"
#include "svn_failure.h"

namespace harbrook::component {

void SvnAdmin::Create(const std::string& path, const std::string& kind) {
    Guard([&] {
        // An empty kind means FSFS. Any name other than the two back-end names is refused before
        // the libraries are touched.
        const std::string backEnd = kind.empty() ? std::string(SVN_FS_TYPE_FSFS) : kind;
        if (backEnd != SVN_FS_TYPE_FSFS && backEnd != SVN_FS_TYPE_BDB) {
            throw platform::ComError(platform::E_INVALIDARG, "Unknown repository kind \"" + kind +
                                                                 "\" (use \"fsfs\" or \"bdb\")");
        }
        MarkSubversionStarted();
        Pool pool;
        const char* folder = CanonicalPath(path, pool);
        // Only the parent folders are made here, e.g. "/srv/repos" for "/srv/repos/a".
        // svn_repos_create makes the repository folder itself.
        Check(svn_io_make_dir_recursively(svn_dirent_dirname(folder, pool), pool));
        apr_hash_t* fsConfig = apr_hash_make(pool);
        svn_hash_sets(fsConfig, SVN_FS_CONFIG_FS_TYPE, backEnd.c_str());
        svn_repos_t* repository = nullptr;
        svn_error_t* error =
            svn_repos_create(&repository, folder, nullptr, nullptr, nullptr, fsConfig, pool);
        if (error == nullptr) return;
        ErrorHolder holder(error);
        // A back end that these libraries lack gets its own message naming the kind, put ahead of
        // the library's own text.
        if (holder.Has(SVN_ERR_FS_UNKNOWN_FS_TYPE)) {
            throw platform::ComError(client::SvnErrorCode(SVN_ERR_FS_UNKNOWN_FS_TYPE),
                                     "This Subversion library cannot make \"" + backEnd +
                                         "\" repositories\n" +
                                         ToComError(svn_error_purge_tracing(error)).Description());
        }
        throw ToComError(svn_error_purge_tracing(error));
    });
}

}  // namespace harbrook::component
