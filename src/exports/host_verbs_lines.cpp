// The text host's verbs that move working files between lines: the same
// record the advanced get dialog fills, checked as its OK checks it and
// carried out by the same get.

#include <string>
#include <vector>

#include "branching/repository_binding.h"
#include "exports/binding_verb_steps.h"
#include "exports/host_verbs.h"
#include "exports/operation_failure.h"
#include "infra/texts.h"
#include "provider/provider_types.h"
#include "provider/repository_paths.h"
#include "provider/scc_provider.h"

namespace harbrook::exports {

namespace {

// A repository path below the binding's root: a URL of that repository, or
// a path ("/" put in front when it lacks one).
std::string RepositoryPath(const branching::RepositoryBinding& binding, const std::string& place) {
    if (place.find("://") == std::string::npos) {
        return place.empty() || place.front() == '/' ? place : "/" + place;
    }
    const auto split = provider::SplitAtRoot(binding.rootUrl, place);
    if (!split) {
        FailOperation(infra::Tr("URL is not below its repository root: ") + place);
    }
    return split->path;
}

// The binding read, its unified root there, agreed with and its changes
// offered for saving: as the dialog's OK does before a switch or a merge.
// False when the user stops.
bool PrepareBinding(const VerbCall& call, branching::RepositoryBinding& binding) {
    binding = ReadProjectBinding(call);
    if (binding.unifiedRoot.path.empty()) {
        FailOperation(infra::Tr("Unified root MODULE not specified!"));
    }
    return branching::ConfirmPrediction(binding, call.window) && SaveChanged(call, binding);
}

std::vector<std::string> FilesFrom(const VerbCall& call, std::size_t first) {
    return {call.operands.begin() + static_cast<std::ptrdiff_t>(first), call.operands.end()};
}

SCCRTN RunGet(const VerbCall& call, std::size_t firstFile,
              const provider::AdvancedGetOptions& options) {
    Require(call.provider.SccGetLatest(FilesFrom(call, firstFile), &options));
    return SCC_OK;
}

}  // namespace

SCCRTN RunSwitchVerb(const VerbCall& call) {
    branching::RepositoryBinding binding;
    if (!PrepareBinding(call, binding)) return SCC_I_OPERATIONCANCELED;
    provider::AdvancedGetOptions options;
    options.filled = true;
    options.action = 3;
    options.rootUrl = binding.rootUrl;
    options.unifiedRootModule = binding.unifiedRoot.path;
    options.switchKind = 2;
    options.switchPath = RepositoryPath(binding, call.operands[0]);
    if (options.switchPath.empty()) FailOperation(infra::Tr("Switch MODULE not specified!"));
    options.switchRevision = call.operands[1];
    options.switchFolders = call.operands[2] != "0";
    return RunGet(call, 3, options);
}

SCCRTN RunMergeVerb(const VerbCall& call) {
    branching::RepositoryBinding binding;
    if (!PrepareBinding(call, binding)) return SCC_I_OPERATIONCANCELED;
    provider::AdvancedGetOptions options;
    options.filled = true;
    options.action = 4;
    options.rootUrl = binding.rootUrl;
    options.unifiedRootModule = binding.unifiedRoot.path;
    options.startKind = 2;
    options.startPath = RepositoryPath(binding, call.operands[0]);
    options.startRevision = call.operands[1];
    options.endKind = 2;
    options.endPath = RepositoryPath(binding, call.operands[2]);
    options.endRevision = call.operands[3];
    options.startIsEnd = options.startPath == options.endPath;
    if (options.startPath.empty()) FailOperation(infra::Tr("Merge start MODULE not specified!"));
    if (options.endPath.empty()) FailOperation(infra::Tr("Merge end MODULE not specified!"));
    options.dryRun = call.operands[4] == "1";
    options.ignoreAncestry = call.operands[5] == "1";
    options.mergeFolders = call.operands[6] != "0";
    return RunGet(call, 7, options);
}

}  // namespace harbrook::exports
