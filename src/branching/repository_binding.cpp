// Reading the binding of the open project: what the repository stores,
// predictions for the rest, and where the working copy stands among the
// recorded tags and branches.

#include "branching/repository_binding.h"

#include <vector>

#include "infra/texts.h"
#include "provider/provider_types.h"
#include "provider/repository_paths.h"

namespace harbrook::branching {
namespace {

// A property of a repository folder as the newest revision holds it; a
// failed read counts as unset, so the binding falls back to predictions.
std::string HeadProperty(provider::CSccProvider& provider, const std::string& url,
                         const std::string& name) {
    // A property that is stored but empty cannot be told apart from a failed read; both give an
    // empty string.
    std::string value;
    if (!provider.GetProperty(url, name, "HEAD", "HEAD", false, value)) return {};
    return value;
}

// A stored value takes the unified root's confirmed flag and is not marked changed. A missing one
// becomes a prediction that is unconfirmed and changed, so it is offered for saving. For example,
// with root /p/trunk/lib and no tags property, tags becomes {"/p/tags", false, true}.
void ReadDefaultModule(provider::CSccProvider& provider, const RepositoryBinding& binding,
                       const char* property, bool tags, ModuleValue& module) {
    const std::string stored =
        HeadProperty(provider, binding.rootUrl + binding.unifiedRoot.path, property);
    if (!stored.empty()) {
        module = {stored, binding.unifiedRoot.confirmed, false};
    } else {
        module = {PredictDefaultModule(binding.unifiedRoot.path, tags), false, true};
    }
}

// The main line is checked before the tag list. After that, the first entry whose path equals the
// unified root exactly decides the text, so a path that differs only by a trailing slash gives
// "undefined".
std::string CurrentLine(const RepositoryBinding& binding,
                        const std::vector<provider::TagEntry>& entries) {
    if (binding.unifiedRoot.path.empty()) return infra::Tr("undefined");
    if (binding.unifiedRoot.path == binding.mainModule) return infra::Tr("** Main **");
    for (const provider::TagEntry& entry : entries) {
        if (entry.path == binding.unifiedRoot.path) {
            return (entry.isTag ? infra::Tr("tag: ") : infra::Tr("branch: ")) + entry.name;
        }
    }
    return infra::Tr("undefined");
}

}  // namespace

void ReadDefaultModules(provider::CSccProvider& provider, RepositoryBinding& binding) {
    // Both maps are cleared first because this is run again when another unified root is chosen;
    // without it, names recorded under the old main line would stay.
    binding.tagPaths.clear();
    binding.branchPaths.clear();
    // Without a unified root there is no folder to read properties from, so the modules are
    // emptied and nothing is predicted.
    if (binding.unifiedRoot.path.empty()) {
        binding.tags = {};
        binding.branches = {};
        binding.currentLine = infra::Tr("undefined");
        return;
    }
    ReadDefaultModule(provider, binding, kTagsProperty, true, binding.tags);
    ReadDefaultModule(provider, binding, kBranchesProperty, false, binding.branches);

    std::vector<provider::TagEntry> entries;
    // A failed list read counts as no recorded tags or branches; clearing drops anything the call
    // may have filled in before it failed.
    if (!provider.GetTagList(binding.rootUrl + binding.mainModule, entries)) entries.clear();
    for (const provider::TagEntry& entry : entries) {
        (entry.isTag ? binding.tagPaths : binding.branchPaths).emplace(entry.name, entry.path);
    }
    binding.currentLine = CurrentLine(binding, entries);
}

bool ReadBinding(provider::CSccProvider& provider, RepositoryBinding& binding) {
    // The binding is reset first, so a failed read leaves it empty rather than holding the
    // previous project's values.
    binding = {};
    std::string projectPath;
    std::string projectUrl;
    if (!provider.GetProjectPath(projectPath) ||
        !provider.GetSVNURL2(projectPath, projectUrl, binding.rootUrl)) {
        return false;
    }

    std::string folderUrl;
    std::string mainValue;
    // The folder found through the module property counts only when the lookup succeeds and the
    // folder splits off under the repository root URL.
    const auto found = provider.FindModuleRoot(projectUrl, "HEAD", folderUrl, mainValue)
                           ? provider::SplitAtRoot(binding.rootUrl, folderUrl)
                           : std::nullopt;
    // The repository root itself ("/") is never accepted as the unified root, so it falls through
    // to a prediction.
    if (!folderUrl.empty() && found && found->path != "/") {
        binding.unifiedRoot = {found->path, true, false};
    } else {
        // The main value came from a lookup that was rejected, so it is dropped; the main module
        // then falls back to the predicted root.
        mainValue.clear();
        binding.unifiedRoot = {
            PredictRootModule(provider, projectPath, projectUrl, binding.rootUrl), false, true};
    }

    // The recorded main line is used only if it still exists in the repository; otherwise the
    // unified root is taken as its own main line.
    const bool mainExists =
        !mainValue.empty() && provider.CheckURL(binding.rootUrl + mainValue, nullptr);
    binding.mainModule = mainExists ? mainValue : binding.unifiedRoot.path;

    ReadDefaultModules(provider, binding);
    return true;
}

}  // namespace harbrook::branching
