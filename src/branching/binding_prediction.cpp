// What the binding most likely is when the repository does not say: the
// working copy's top folder as the line, and the usual layout beside it.

#include <strings.h>

#include <string>
#include <string_view>

#include "branching/repository_binding.h"
#include "infra/path_parts.h"
#include "provider/repository_paths.h"

namespace harbrook::branching {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The module up to `marker` followed by `target`, when `marker` first occurs
// as a whole component ("/trunkold" is no trunk).
bool ReplaceLayoutFolder(const std::string& module, std::string_view marker,
                         std::string_view target, std::string& prediction) {
    const size_t at = module.find(marker);
    if (at == std::string::npos) return false;
    const size_t after = at + marker.size();
    if (after != module.size() && module[after] != '/') return false;
    prediction = module.substr(0, at) + std::string(target);
    return true;
}

}  // namespace

std::string PredictRootModule(provider::CSccProvider& provider, const std::string& projectPath,
                              const std::string& projectUrl, const std::string& rootUrl) {
    std::string folder = infra::PathParts(projectPath).Full();
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string url = projectUrl;
    for (;;) {
        const infra::PathParts current(folder);
        std::string parent = current.Folder();
        if (parent.empty()) parent = "/";
        if (parent == folder || !provider.IsControlledFolder(parent)) break;
        std::string parentUrl;
        if (!provider.GetURLForFolder(parent, parentUrl)) break;
        if (parentUrl.size() >= url.size() || url.compare(0, parentUrl.size(), parentUrl) != 0) {
            break;
        }
        // The folder must be the parent's entry of its own name: a folder
        // checked out under another name starts a working copy of its own.
        std::string_view rest(url);
        rest.remove_prefix(parentUrl.size());
        if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        if (!SameIgnoringCase(current.Name(), rest)) break;
        folder = parent;
        url = parentUrl;
    }
    const auto split = provider::SplitAtRoot(rootUrl, url);
    // The repository root itself is no line.
    if (!split || split->path == "/") return {};
    return split->path;
}

std::string PredictDefaultModule(const std::string& unifiedRoot, bool tags) {
    const std::string_view target = tags ? "/tags" : "/branches";
    std::string prediction;
    for (const std::string_view marker : {"/trunk", "/tags", "/branches"}) {
        if (ReplaceLayoutFolder(unifiedRoot, marker, target, prediction)) return prediction;
    }
    const size_t slash = unifiedRoot.rfind('/');
    if (slash != std::string::npos) return unifiedRoot.substr(0, slash) + std::string(target);
    return unifiedRoot;
}

}  // namespace harbrook::branching
