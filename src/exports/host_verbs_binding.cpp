// The text host's verbs of the repository binding, tags and branches: the
// same steps the advanced get dialog runs, with the outcome written back as
// text and the questions asked on whatever user interface the provider has.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "branching/repository_binding.h"
#include "dialogs/save_binding_dialog.h"
#include "exports/binding_verb_steps.h"
#include "exports/host_verbs.h"
#include "exports/operation_failure.h"
#include "infra/texts.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "provider/tag_creation.h"

namespace harbrook::exports {

namespace {

// An unconfirmed value is "predicted" whatever its changed flag says; only a confirmed one is told
// apart as "chosen" (changed) or "stored" (unchanged).
std::string StateOf(const branching::ModuleValue& value) {
    if (!value.confirmed) return "predicted";
    return value.changed ? "chosen" : "stored";
}

// Prints "label: path (state)"; an empty path prints just "label: " with no state, so an unset
// tags module reads "tags: ".
std::string ModuleLine(const char* label, const branching::ModuleValue& value) {
    std::string line = std::string(label) + ": " + value.path;
    if (!value.path.empty()) line += " (" + StateOf(value) + ")";
    return line + "\n";
}

// Six lines in a fixed order; the main line and current line are plain strings, so they carry no
// state in brackets.
void PrintBinding(const VerbCall& call, const branching::RepositoryBinding& binding) {
    call.output.Out("root: " + binding.rootUrl + "\n");
    call.output.Out(ModuleLine("unified root", binding.unifiedRoot));
    call.output.Out("main line: " + binding.mainModule + "\n");
    call.output.Out(ModuleLine("tags", binding.tags));
    call.output.Out(ModuleLine("branches", binding.branches));
    call.output.Out("current: " + binding.currentLine + "\n");
}

// The size test comes first so std::equal never reads past the end of b; each char goes through
// unsigned char because std::tolower is undefined for negative values other than EOF. "Rel" and
// "REL" match, "Rel" and "Rel1" do not.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Require throws when ReadBinding fails, so any binding this returns was read successfully.
branching::RepositoryBinding ReadProjectBinding(const VerbCall& call) {
    branching::RepositoryBinding binding;
    Require(branching::ReadBinding(call.provider, binding));
    return binding;
}

// AskSaveBinding is handed to SaveBinding as the question put over the list of changed items; a
// false result is taken by every caller here as a cancel.
bool SaveChanged(const VerbCall& call, branching::RepositoryBinding& binding) {
    return branching::SaveBinding(
        call.provider, binding,
        [&](std::vector<branching::BindingItem>& items) {
            return dialogs::AskSaveBinding(items, call.window);
        },
        call.window);
}

SCCRTN RunBindingVerb(const VerbCall& call) {
    const std::string& mode = call.operands[0];
    // "predict" never reads the stored binding: it works only from the project's folder URL and
    // repository root, so it prints no states.
    if (mode == "predict") {
        std::string project;
        std::string url;
        std::string root;
        Require(call.provider.GetProjectPath(project));
        Require(call.provider.GetSVNURL2(project, url, root));
        const std::string unified = branching::PredictRootModule(call.provider, project, url, root);
        call.output.Out("root: " + root + "\n");
        call.output.Out("unified root: " + unified + "\n");
        call.output.Out("tags: " + branching::PredictDefaultModule(unified, true) + "\n");
        call.output.Out("branches: " + branching::PredictDefaultModule(unified, false) + "\n");
        return SCC_OK;
    }
    // "show" and "save" both start from the stored binding; any other mode still reads it before
    // failing as an invalid argument.
    branching::RepositoryBinding binding = ReadProjectBinding(call);
    if (mode == "save") {
        // Refusing the prediction, or declining the save, ends the verb as cancelled with nothing
        // printed.
        if (!branching::ConfirmPrediction(binding, call.window) || !SaveChanged(call, binding)) {
            return SCC_I_OPERATIONCANCELED;
        }
        // Read again after saving, so the printed paths and states are those the repository now
        // holds rather than the in-memory values.
        binding = ReadProjectBinding(call);
    } else if (mode != "show") {
        FailInvalidArguments();
    }
    PrintBinding(call, binding);
    return SCC_OK;
}

SCCRTN RunTagsVerb(const VerbCall& call) {
    const branching::RepositoryBinding binding = ReadProjectBinding(call);
    std::vector<provider::TagEntry> entries;
    // Tags are listed from the main line's URL (root plus main module); each line reads "tag NAME
    // rREVISION PATH" or "branch ...".
    Require(call.provider.GetTagList(binding.rootUrl + binding.mainModule, entries));
    for (const provider::TagEntry& entry : entries) {
        call.output.Out(std::string(entry.isTag ? "tag" : "branch") + " " + entry.name + " r" +
                        std::to_string(entry.revision) + " " + entry.path + "\n");
    }
    return SCC_OK;
}

namespace {

// operands: NAME [MESSAGE [TRACKING]]
SCCRTN MakeTagOrBranch(const VerbCall& call, bool isTag) {
    const std::string& name = call.operands[0];
    // Tracking stays on unless a third operand is exactly "0"; a missing operand or any other text
    // such as "no" keeps it on.
    const bool tracking = call.operands.size() < 3 || call.operands[2] != "0";
    branching::RepositoryBinding binding = ReadProjectBinding(call);
    if (name.empty()) FailOperation(infra::Tr("Tag or branch name not specified!"));
    const auto& known = isTag ? binding.tagPaths : binding.branchPaths;
    // Names are checked case-insensitively, and only against the same kind: a tag may share a
    // branch's name.
    for (const auto& [existing, path] : known) {
        if (SameIgnoringCase(existing, name)) {
            FailOperation(infra::Tr("Tag or branch with the same name already exists!"));
        }
    }
    // A reference into binding, so a folder changed by CheckDefaultModules or SaveChanged below is
    // the one the destination URL is built from.
    const branching::ModuleValue& module = isTag ? binding.tags : binding.branches;
    if (module.path.empty()) {
        FailOperation(isTag ? infra::Tr("Default MODULE for tags not specified!")
                            : infra::Tr("Default MODULE for branches not specified!"));
    }
    // The advanced get dialog's order: agreement, the folders, the save.
    if (!branching::ConfirmPrediction(binding, call.window) ||
        !branching::CheckDefaultModules(call.provider, binding, isTag, !isTag, call.window) ||
        !SaveChanged(call, binding)) {
        return SCC_I_OPERATIONCANCELED;
    }
    provider::TagRequest request;
    // The copy is made from the unified root, not the main module; with tags module "/tags" and
    // name "v1" the destination is rootUrl + "/tags/v1".
    request.sourceUrl = binding.rootUrl + binding.unifiedRoot.path;
    request.destinationUrl = binding.rootUrl + module.path + "/" + name;
    // A missing or empty message falls back to the default text.
    request.message = call.operands.size() > 1 && !call.operands[1].empty()
                          ? call.operands[1]
                          : std::string(infra::Tr("Tag or branch created by Vestrel SVN plugin."));
    request.updateTracking = tracking;
    request.mainModuleUrl = binding.rootUrl + binding.mainModule;
    request.name = name;
    request.isTag = isTag;
    // Require throws on failure, so the URL line is printed only once the copy exists.
    Require(provider::CreateTagOrBranch(call.provider, request));
    call.output.Out(std::string(isTag ? "tag " : "branch ") + name + ": " + request.destinationUrl +
                    "\n");
    return SCC_OK;
}

}  // namespace

SCCRTN RunTagVerb(const VerbCall& call) {
    return MakeTagOrBranch(call, true);
}

SCCRTN RunBranchVerb(const VerbCall& call) {
    return MakeTagOrBranch(call, false);
}

}  // namespace harbrook::exports
