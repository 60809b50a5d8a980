/*
 * Turns a caller's arguments into the forms that Subversion calls take. It builds canonical
 * working-copy paths that refuse URLs, pool arrays of paths or targets, and text with line feeds
 * only. It narrows revisions and supplies a commit callback that records the new revision.
 */
#include "change_arguments.h"

#include "path_text.h"
#include "platform/com_error.h"

namespace harbrook::component {

const char* LocalPath(const std::string& path, apr_pool_t* pool) {
    // A URL is refused with E_INVALIDARG instead of being canonicalized as a local path.
    if (IsUrl(path)) {
        throw platform::ComError(platform::E_INVALIDARG,
                                 "'" + path + "' is a URL; a working-copy path is needed");
    }
    return CanonicalPath(path, pool);
}

apr_array_header_t* LocalPaths(const std::vector<std::string>& paths, apr_pool_t* pool) {
    auto* array = apr_array_make(pool, static_cast<int>(paths.size()), sizeof(const char*));
    // A refused path throws partway through, leaving a partly filled array in the pool.
    for (const auto& path : paths) APR_ARRAY_PUSH(array, const char*) = LocalPath(path, pool);
    return array;
}

apr_array_header_t* CanonicalTargets(const std::vector<std::string>& targets, apr_pool_t* pool) {
    auto* array = apr_array_make(pool, static_cast<int>(targets.size()), sizeof(const char*));
    for (const auto& target : targets) {
        APR_ARRAY_PUSH(array, const char*) = CanonicalTarget(target, pool);
    }
    return array;
}

// Both a lone CR and a CR LF pair become one LF: "a\r\nb\rc" gives "a\nb\nc".
std::string WithLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            result += text[i];
            continue;
        }
        result += '\n';
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    return result;
}

int32_t Revision32(svn_revnum_t revision) {
    // An invalid revision number becomes -1.
    return SVN_IS_VALID_REVNUM(revision) ? static_cast<int32_t>(revision) : -1;
}

svn_error_t* CommitOutcome::Receive(const svn_commit_info_t* info, void* baton,
                                    apr_pool_t* /*pool*/) {
    auto* outcome = static_cast<CommitOutcome*>(baton);
    // The baton is the CommitOutcome. Missing info or an invalid revision leaves the earlier value
    // in place, and no error is ever returned.
    if (info != nullptr && SVN_IS_VALID_REVNUM(info->revision)) outcome->revision = info->revision;
    return nullptr;
}

}  // namespace harbrook::component
