// Changes of versioned properties and of revision properties.

#include <apr_tables.h>
#include <svn_string.h>

#include <cstring>

#include "change_arguments.h"
#include "client_call.h"
#include "remote_status_cache.h"
#include "revision_text.h"

namespace harbrook::component {

namespace {

// Sets a property on one local path, or deletes it when value is null. With recurse it reaches
// everything below; otherwise only the item itself.
void SetLocalProperty(SvnClient::Call& call, const std::string& path, const std::string& name,
                      const svn_string_t* value, bool recurse, bool force) {
    auto* targets = apr_array_make(call.Pool(), 1, sizeof(const char*));
    APR_ARRAY_PUSH(targets, const char*) = LocalPath(path, call.Pool());
    call.Check(svn_client_propset_local(name.c_str(), value, targets,
                                        recurse ? svn_depth_infinity : svn_depth_empty, force,
                                        nullptr, call.Context(), call.Pool()));
}

}  // namespace

void SvnClient::PropSet(const std::string& path, const std::string& name, const std::string& value,
                        bool recurse, bool force) {
    Guard([&] {
        Call call(*this);
        const RepositoryChange change;
        SetLocalProperty(call, path, name,
                         svn_string_ncreate(value.data(), value.size(), call.Pool()), recurse,
                         force);
    });
}

void SvnClient::PropDel(const std::string& path, const std::string& name, bool recurse) {
    Guard([&] {
        Call call(*this);
        const RepositoryChange change;
        // Deletion is a set with a null value, always without force.
        SetLocalProperty(call, path, name, nullptr, recurse, false);
    });
}

void SvnClient::RevPropSet(const std::string& url, const std::string& name,
                           const std::string& value, const std::string& revision, bool force) {
    Guard([&] {
        Call call(*this);
        const char* target = UrlOf(call, url);
        // An empty revision falls back to HEAD.
        const svn_opt_revision_t which = ParseRevision(revision, svn_opt_revision_head);
        // Values of properties in the svn: namespace pass through WithLineFeeds, and others are
        // stored as given. For example, "svn:log" is converted and "user:note" is not.
        const std::string stored = name.compare(0, 4, "svn:") == 0 ? WithLineFeeds(value) : value;
        svn_revnum_t changed = SVN_INVALID_REVNUM;
        const RepositoryChange change;
        call.Check(svn_client_revprop_set2(
            name.c_str(), svn_string_ncreate(stored.data(), stored.size(), call.Pool()), nullptr,
            target, &which, &changed, force, ctx_, call.Pool()));
    });
}

}  // namespace harbrook::component
