// The text host's verbs that open the provider's dialogs: the repository
// browser (the one the connect dialog opens) and the property editor, on
// whatever user interface the provider has (the terminal, a script), with
// the outcome written back as text.

#include <optional>
#include <string>

#include "dialogs/history_dialog.h"
#include "dialogs/property_dialog.h"
#include "dialogs/repository_browser_dialog.h"
#include "exports/host_verbs.h"
#include "exports/operation_failure.h"
#include "provider/repository_paths.h"
#include "provider/scc_provider.h"

namespace harbrook::exports {

namespace {

// The project folder's place below its repository root, so that the browser
// opens there; a folder not under its root opens the browser at the root.
std::string FolderBelowRoot(const std::string& folderUrl, const std::string& rootUrl) {
    const std::optional<provider::RootSplit> split = provider::SplitAtRoot(rootUrl, folderUrl);
    return split ? split->path.substr(1) : std::string();
}

}  // namespace

SCCRTN RunBrowseVerb(const VerbCall& call) {
    std::string root = call.operands[0];
    std::string initialPath;
    if (root.empty()) {
        std::string project;
        std::string folderUrl;
        Require(call.provider.GetProjectPath(project));
        Require(call.provider.GetSVNURL2(project, folderUrl, root));
        initialPath = FolderBelowRoot(folderUrl, root);
    }
    const std::string revision = call.operands.size() > 1 ? call.operands[1] : "HEAD";
    bool rootFailed = false;
    const std::optional<dialogs::BrowseResult> chosen = dialogs::BrowseRepository(
        call.provider, root, initialPath, revision, call.window, &rootFailed);
    // The box may have gone unseen (no terminal): the caller hears it too.
    Require(!rootFailed);
    if (!chosen) {
        return SCC_I_OPERATIONCANCELED;
    }
    call.output.Out("folder: " + chosen->folderPath + "\n");
    call.output.Out("path: " + chosen->fullPath + "\n");
    call.output.Out("url: " + root + chosen->fullPath + "\n");
    return SCC_OK;
}

SCCRTN RunPropEditVerb(const VerbCall& call) {
    const std::string& path = call.operands[0];
    const std::string name = call.operands.size() > 1 ? call.operands[1] : std::string();
    if (!dialogs::EditProperty(call.provider, path, name, call.window)) {
        return SCC_I_OPERATIONCANCELED;
    }
    return RunPropsVerb(call);
}

SCCRTN RunPickRevisionVerb(const VerbCall& call) {
    std::string url = call.operands[0];
    if (url.empty()) {
        std::string project;
        Require(call.provider.GetProjectPath(project));
        Require(call.provider.GetURLForFolder(project, url));
    }
    const std::optional<std::string> revision =
        dialogs::PickRevision(call.provider, url, call.window);
    if (!revision) {
        return SCC_I_OPERATIONCANCELED;
    }
    call.output.Out("revision: " + *revision + "\n");
    return SCC_OK;
}

}  // namespace harbrook::exports
