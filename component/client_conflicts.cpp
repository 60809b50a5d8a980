// Conflicts left in working copies: their files, and marking them resolved.

#include <svn_dirent_uri.h>
#include <svn_wc.h>

#include "change_arguments.h"
#include "client_call.h"
#include "path_list.h"
#include "remote_status_cache.h"

namespace harbrook::component {

namespace {

// A null path, for a side the conflict does not have, gives an empty name; otherwise only the last
// component is kept, so callers get names and never absolute paths.
std::string NameOf(const char* path) {
    return path == nullptr ? std::string() : std::string(svn_dirent_basename(path, nullptr));
}

}  // namespace

// Resolves the listed working-copy paths one at a time. The first failure throws and stops the
// loop, and the paths resolved before it stay resolved.
void SvnClient::Resolved(client::ISvnPathList* paths, bool recurse) {
    Guard([&] {
        const auto targets = ReadPathList(paths);
        Call call(*this);
        const auto* array = LocalPaths(targets, call.Pool());
        const RepositoryChange change;
        // svn_client_resolve takes a single path, so each entry gets its own call. LocalPaths has
        // already refused URLs.
        for (int i = 0; i < array->nelts; ++i) {
            // "Merged" takes the working file as it now stands, whatever the
            // user made of it, for text, property and tree conflicts alike.
            call.Check(svn_client_resolve(APR_ARRAY_IDX(array, i, const char*),
                                          recurse ? svn_depth_infinity : svn_depth_empty,
                                          svn_wc_conflict_choose_merged, ctx_, call.Pool()));
        }
    });
}

// Names the files of one item's text conflict. An item with only property or tree conflicts is
// refused.
client::ConflictFileNames SvnClient::GetConflictFiles(const std::string& path) {
    return Guard([&] {
        Call call(*this);
        const char* file = LocalPath(path, call.Pool());
        svn_client_conflict_t* conflict = nullptr;
        call.Check(svn_client_conflict_get(&conflict, file, ctx_, call.Pool(), call.Pool()));
        svn_boolean_t textConflicted = FALSE;
        apr_array_header_t* propertyConflicts = nullptr;
        svn_boolean_t treeConflicted = FALSE;
        // Only the text flag is used below; the other two outputs are just required by the call.
        call.Check(svn_client_conflict_get_conflicted(&textConflicted, &propertyConflicts,
                                                      &treeConflicted, conflict, call.Pool(),
                                                      call.Pool()));
        // Throwing here, rather than returning empty names, lets the caller tell an item with no
        // text conflict from a conflict that lacks one side.
        if (!textConflicted) {
            throw platform::ComError(platform::E_FAIL, "'" + path + "' has no text conflict");
        }
        const char* base = nullptr;
        const char* working = nullptr;
        const char* incomingOld = nullptr;
        const char* incomingNew = nullptr;
        call.Check(svn_client_conflict_text_get_contents(
            &base, &working, &incomingOld, &incomingNew, conflict, call.Pool(), call.Pool()));
        client::ConflictFileNames names;
        // When the library gives no incoming old file, the base file is named instead. A side with
        // neither stays empty.
        names.oldName = NameOf(incomingOld != nullptr ? incomingOld : base);
        names.newName = NameOf(incomingNew);
        names.workingName = NameOf(working);
        return names;
    });
}

}  // namespace harbrook::component
