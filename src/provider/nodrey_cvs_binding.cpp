// Where a project's binding lives: the nearest repository folder at or above
// a URL that names the main line in its "harbrook:module" property.

#include <optional>
#include <string>

#include "infra/debug_log.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "provider/nodrey_cvs.h"
#include "provider/repository_paths.h"

namespace harbrook::provider {

bool CNodreyCvs::GetModuleProperty(const std::string& url, const std::string& revision,
                                   std::string& value) {
    return GetProperty(url, "harbrook:module", revision, "", false, value);
}

bool CNodreyCvs::FindModuleRoot(const std::string& url, const std::string& revision,
                                std::string& folderUrl, std::string& value) {
    folderUrl.clear();
    value.clear();
    std::string root;
    if (!GetRepositoryRoot(url, root)) {
        return false;
    }
    // The client spells the root escaped; the caller's URL may be decoded or
    // have its host in another letter case. Whole components only: the
    // root's length cut from another spelling would be no path at all.
    const std::optional<RootSplit> split = SplitAtRoot(root, url);
    if (!split) {
        SetLastErrorText(std::string(infra::Tr("Bad SVNURL")) + "\r\n" + url);
        return false;
    }
    // The repository root itself is never asked: a binding there would
    // claim every project of the repository.
    for (std::string rest = split->path; rest != "/";) {
        const std::string candidate = split->rootPart + rest;
        std::string found;
        if (!GetModuleProperty(candidate, revision, found)) {
            return false;
        }
        if (!found.empty()) {
            folderUrl = candidate;
            value = found;
            infra::WriteDebugLog(("FindModuleRoot: " + folderUrl + " names " + value).c_str());
            return true;
        }
        const size_t slash = rest.rfind('/');
        rest = slash == 0 ? "/" : rest.substr(0, slash);
    }
    return true;
}

}  // namespace harbrook::provider
