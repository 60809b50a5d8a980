/*
 * Carries out repository-side operations: listing, checking that a URL exists, node kinds,
 * repository roots and making folders. Each operation opens a Call, resolves its target to a
 * canonical URL or working-copy path in the call's pool, and passes the object's client context to
 * the library. Probe and GetNodeKind open a session at the target and ask for the kind of its
 * root. List collects names through ReceiveListEntry, which runs inside the library's walk and
 * polls the call after each entry.
 */
#include <apr_strings.h>
#include <apr_tables.h>
#include <svn_dirent_uri.h>
#include <svn_ra.h>

#include <vector>

#include "client_call.h"
#include "path_list.h"
#include "path_text.h"
#include "remote_status_cache.h"
#include "result_objects.h"
#include "revision_text.h"

namespace harbrook::component {

namespace {

// Carries the running call and the names gathered so far through the library's void baton.
struct ListReceiver {
    SvnClient::Call* call;
    std::vector<std::string> names;
};

// Names are relative to the listed target, and folders end in '/'. For example, listing trunk
// recursively gives "src/" and "src/a.c". The body runs through Guarded, whose result the library
// gets back as this hook's error, so a failure in Poll stops the listing.
svn_error_t* ReceiveListEntry(void* baton, const char* path, const svn_dirent_t* dirent,
                              const svn_lock_t* /*lock*/, const char* absolutePath,
                              const char* /*externalParentUrl*/, const char* /*externalTarget*/,
                              apr_pool_t* /*pool*/) {
    auto* receiver = static_cast<ListReceiver*>(baton);
    return receiver->call->Guarded([&]() -> svn_error_t* {
        std::string name = path ? path : "";
        if (name.empty()) {
            // The listed item itself: a folder is not its own entry, a file
            // is listed by its name.
            if (dirent == nullptr || dirent->kind != svn_node_file) return receiver->call->Poll();
            const std::string whole = absolutePath ? absolutePath : "";
            // With no '/' in the text, find_last_of gives npos, and npos + 1 wraps to 0, so the
            // whole text becomes the name.
            name = whole.substr(whole.find_last_of('/') + 1);
        }
        if (dirent != nullptr && dirent->kind == svn_node_dir) name += '/';
        receiver->names.push_back(std::move(name));
        return receiver->call->Poll();
    });
}

}  // namespace

const char* SvnClient::UrlOf(Call& call, const std::string& urlOrPath) {
    if (IsUrl(urlOrPath)) return CanonicalUrl(urlOrPath, call.Pool());
    const char* url = nullptr;
    call.Check(svn_client_url_from_path2(&url, CanonicalPath(urlOrPath, call.Pool()), ctx_,
                                         call.Pool(), call.Pool()));
    // A successful lookup may still leave url null; that case is reported as
    // SVN_ERR_ENTRY_MISSING_URL.
    if (url == nullptr) {
        throw platform::ComError(client::SvnErrorCode(SVN_ERR_ENTRY_MISSING_URL),
                                 "'" + urlOrPath + "' has no URL");
    }
    return url;
}

svn_ra_session_t* SvnClient::OpenSession(Call& call, const char* url) {
    svn_ra_session_t* session = nullptr;
    call.Check(svn_client_open_ra_session2(&session, url, nullptr, ctx_, call.Pool(), call.Pool()));
    return session;
}

ComPtr<client::ISvnPathList> SvnClient::List(const std::string& urlOrPath,
                                             const std::string& revision,
                                             const std::string& pegRevision, bool recurse) {
    return Guard([&] {
        Call call(*this);
        const char* target = CanonicalTarget(urlOrPath, call.Pool());
        const svn_opt_revision_t peg = ParseRevisionFor(target, pegRevision);
        const svn_opt_revision_t which = ParseRevisionFor(target, revision);
        ListReceiver receiver{&call, {}};
        // Without recurse the target's direct children are listed. Only the kind field is fetched,
        // and locks and externals are left out.
        call.Check(svn_client_list4(
            target, &peg, &which, nullptr, recurse ? svn_depth_infinity : svn_depth_immediates,
            SVN_DIRENT_KIND, FALSE, FALSE, ReceiveListEntry, &receiver, ctx_, call.Pool()));
        return MakeAs<client::ISvnPathList, PathList>(std::move(receiver.names));
    });
}

void SvnClient::Probe(const std::string& url, const std::string& revision) {
    Guard([&] {
        Call call(*this);
        const char* target = UrlOf(call, url);
        const svn_revnum_t number = RevisionNumber(revision);
        svn_ra_session_t* session = OpenSession(call, target);
        svn_node_kind_t kind = svn_node_none;
        // The session is rooted at the target, so "" asks about the target itself.
        call.Check(svn_ra_check_path(session, "", number, &kind, call.Pool()));
        if (kind == svn_node_none) {
            throw platform::ComError(client::kPathNotFound,
                                     std::string("'") + target + "' does not exist at revision " +
                                         (revision.empty() ? "HEAD" : revision));
        }
    });
}

int32_t SvnClient::GetNodeKind(const std::string& urlOrPath, const std::string& revision) {
    return Guard([&] {
        Call call(*this);
        const char* target = UrlOf(call, urlOrPath);
        const svn_revnum_t number = RevisionNumber(revision);
        svn_ra_session_t* session = OpenSession(call, target);
        svn_node_kind_t kind = svn_node_none;
        call.Check(svn_ra_check_path(session, "", number, &kind, call.Pool()));
        return static_cast<int32_t>(kind);
    });
}

std::string SvnClient::GetRepositoryRoot(const std::string& pathOrUrl) {
    return Guard([&] {
        Call call(*this);
        const char* root = nullptr;
        const char* uuid = nullptr;
        call.Check(svn_client_get_repos_root(&root, &uuid, CanonicalTarget(pathOrUrl, call.Pool()),
                                             ctx_, call.Pool(), call.Pool()));
        if (root == nullptr) {
            throw platform::ComError(client::SvnErrorCode(SVN_ERR_ENTRY_MISSING_URL),
                                     "'" + pathOrUrl + "' has no repository");
        }
        return std::string(root);
    });
}

void SvnClient::Mkdir(client::ISvnPathList* paths, const std::string& message) {
    Guard([&] {
        // The path list is read before the Call starts, so a bad list fails without touching the
        // object's call state.
        const auto targets = ReadPathList(paths);
        Call call(*this);
        // An empty list returns without contacting the repository.
        if (targets.empty()) return;
        auto* array =
            apr_array_make(call.Pool(), static_cast<int>(targets.size()), sizeof(const char*));
        for (const auto& target : targets) {
            APR_ARRAY_PUSH(array, const char*) = CanonicalTarget(target, call.Pool());
        }
        // Read by the LogMessage hook while the library commits, and cleared when the Call ends.
        commitMessage_ = message;
        const RepositoryChange change;
        // A missing parent is reported as such even where the library wraps
        // it in a more general failure.
        call.Check(svn_client_mkdir4(array, FALSE, nullptr, nullptr, nullptr, ctx_, call.Pool()),
                   {SVN_ERR_FS_NOT_FOUND});
    });
}

}  // namespace harbrook::component
