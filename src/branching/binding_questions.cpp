// The questions asked before a tag, branch, switch or merge uses the
// binding: whether predicted values may stand, and whether missing tags or
// branches folders should be made.

#include <string>
#include <vector>

#include "branching/parent_disabled.h"
#include "branching/repository_binding.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "ui/message_box.h"

namespace harbrook::branching {

// Builds one line for each of the three values not yet confirmed; the tabs in the labels line the
// values up in one column. The answer is true for Yes, or when nothing was left unconfirmed.
bool ConfirmPrediction(const RepositoryBinding& binding, ui::Hwnd parent) {
    std::string lines;
    if (!binding.unifiedRoot.confirmed) {
        lines +=
            infra::Tr("Unified root MODULE in repository:\t") + binding.unifiedRoot.path + "\n";
    }
    if (!binding.tags.confirmed) {
        lines += infra::Tr("Default MODULE for tags:\t\t") + binding.tags.path + "\n";
    }
    if (!binding.branches.confirmed) {
        lines += infra::Tr("Default MODULE for branches:\t") + binding.branches.path + "\n";
    }
    // Every value was confirmed, so there is nothing to ask and the binding stands.
    if (lines.empty()) return true;
    const std::string text =
        infra::Tr("Harbrook plug-in had predicted following values for Repository binding:\n\n") +
        lines + "\n" +
        infra::Tr(
            "In most cases these values are the best choice.\nHowever if your configuration "
            "differs with suggested values this is last chance reconfigure the binding.\n\n"
            "Do you agree to use predicted values for Repository Binding?");
    return ui::MessageBox(parent, text,
                          infra::Tr("Plug-in predicted repository bindings were not changed"),
                          ui::MB_YESNO | ui::MB_ICONINFORMATION) == ui::IDYES;
}

bool CheckDefaultModules(provider::CSccProvider& provider, const RepositoryBinding& binding,
                         bool checkTags, bool checkBranches, ui::Hwnd parent) {
    // Modules that CheckURL did not find under rootUrl; at most two, tags first.
    std::vector<std::string> missing;
    {
        // The ParentDisabled scope covers only the repository checks and closes before the
        // question below appears.
        const ParentDisabled busy(parent);
        for (const auto& [asked, module] :
             {std::pair{checkTags, &binding.tags.path}, {checkBranches, &binding.branches.path}}) {
            if (!asked || module->empty()) continue;
            // Tags and branches in one folder make one question and one folder.
            if (!missing.empty() && missing.front() == *module) continue;
            if (!provider.CheckURL(binding.rootUrl + *module, nullptr)) missing.push_back(*module);
        }
    }
    if (missing.empty()) return true;

    const bool one = missing.size() == 1;
    std::string text = (one ? infra::Tr("The following MODULE is not valid:")
                            : infra::Tr("The following MODULES are not valid:")) +
                       std::string("\n\n");
    for (const std::string& module : missing) text += module + "\n";
    text += "\n";
    text += one ? infra::Tr("Do you want to create this module?")
                : infra::Tr("Do you want to create this modules?");
    if (ui::MessageBox(parent, text, infra::Tr("Question"), ui::MB_YESNO | ui::MB_ICONQUESTION) !=
        ui::IDYES) {
        return false;
    }

    for (const std::string& module : missing) {
        bool created = false;
        {
            const ParentDisabled busy(parent);
            // substr(1) drops the first character: for "/branches" that is the slash joined to
            // rootUrl above, so CreateModule gets "branches".
            created = provider.CreateModule(binding.rootUrl, module.substr(1));
        }
        if (!created) {
            ui::MessageBox(
                parent,
                infra::Tr("Can't create MODULE ") + module + ":\n" + provider::LastErrorText(),
                infra::Tr("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
            // The first failure stops the loop: later modules are not tried, and modules created
            // before it stay.
            return false;
        }
    }
    return true;
}

}  // namespace harbrook::branching
