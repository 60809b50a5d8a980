// The text host's verbs that move working files between lines: the same
// record the advanced get dialog fills, checked as its OK checks it and
// carried out by the same get.

#include <cstddef>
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

// The binding, with the unified root the line actions start from, and the
// record the dialog would fill for `action` from it.
provider::AdvancedGetOptions LineRecord(const VerbCall& call, int action,
                                        branching::RepositoryBinding& binding) {
    binding = ReadProjectBinding(call);
    if (binding.unifiedRoot.path.empty()) {
        FailOperation(infra::Tr("Unified root MODULE not specified!"));
    }
    provider::AdvancedGetOptions options;
    options.filled = true;
    options.action = action;
    options.rootUrl = binding.rootUrl;
    options.unifiedRootModule = binding.unifiedRoot.path;
    return options;
}

// After the record's own checks, as the dialog's OK goes on: the binding
// agreed with and its changes offered for saving, then the get of the files
// from operand `firstFile` on.
SCCRTN AgreeAndGet(const VerbCall& call, branching::RepositoryBinding& binding,
                   const provider::AdvancedGetOptions& options, std::size_t firstFile) {
    if (!branching::ConfirmPrediction(binding, call.window) || !SaveChanged(call, binding)) {
        return SCC_I_OPERATIONCANCELED;
    }
    const std::vector<std::string> files(
        call.operands.begin() + static_cast<std::ptrdiff_t>(firstFile), call.operands.end());
    Require(call.provider.SccGetLatest(files, &options));
    return SCC_OK;
}

}  // namespace

SCCRTN RunSwitchVerb(const VerbCall& call) {
    branching::RepositoryBinding binding;
    provider::AdvancedGetOptions options = LineRecord(call, 3, binding);
    options.switchKind = 2;
    options.switchPath = RepositoryPath(binding, call.operands[0]);
    if (options.switchPath.empty()) FailOperation(infra::Tr("Switch MODULE not specified!"));
    options.switchRevision = call.operands[1];
    options.switchFolders = call.operands[2] != "0";
    return AgreeAndGet(call, binding, options, 3);
}

SCCRTN RunMergeVerb(const VerbCall& call) {
    branching::RepositoryBinding binding;
    provider::AdvancedGetOptions options = LineRecord(call, 4, binding);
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
    return AgreeAndGet(call, binding, options, 7);
}

}  // namespace harbrook::exports
