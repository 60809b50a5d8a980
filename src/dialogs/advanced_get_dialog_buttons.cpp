// The advanced get dialog's buttons: "..." beside a revision picks one from
// the history, "..." beside a path browses the repository, and "Select"
// chooses a value of the repository binding.
#include <optional>
#include <string>

#include "dialogs/advanced_get_dialog.h"
#include "dialogs/advanced_get_lines.h"
#include "dialogs/history_dialog.h"
#include "dialogs/module_dialogs.h"
#include "dialogs/repository_browser_dialog.h"
#include "infra/texts.h"
#include "resources/advanced_get_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

// Nothing is written when the pick is cancelled; an empty pick is shown as HEAD. The history is
// that of the root URL plus the related path, for example "<root>" and "/p/trunk" give
// "<root>/p/trunk".
void CAdvancedGetDialog::PickRevisionInto(int revisionField, const std::string& relatedPath) {
    const auto picked = PickRevision(*provider_, binding_.rootUrl + relatedPath, Handle());
    if (picked) {
        SetItemText(revisionField, picked->empty() ? std::string("HEAD") : *picked);
    }
}

void CAdvancedGetDialog::BrowseInto(int pathField, const std::string& revision) {
    const auto chosen =
        BrowseRepository(*provider_, binding_.rootUrl, GetItemText(pathField),
                         revision.empty() ? std::string("HEAD") : revision, Handle());
    if (!chosen) return;
    std::string path = chosen->fullPath;
    // The chosen path may lack a leading slash; one is added so the field holds a repository path
    // like the binding's. For example, "p/tags" becomes "/p/tags", and an empty result becomes
    // "/".
    if (path.empty() || path.front() != '/') {
        path.insert(path.begin(), '/');
    }
    SetItemText(pathField, path);
}

void CAdvancedGetDialog::OnSelectRootModule() {
    const auto chosen =
        ChooseRootModule(*provider_, binding_.rootUrl, binding_.unifiedRoot.path, Handle());
    if (!chosen) return;
    // Choosing the same root again still confirms it but changes nothing else.
    binding_.unifiedRoot.confirmed = true;
    if (*chosen == binding_.unifiedRoot.path) return;
    binding_.unifiedRoot.path = *chosen;
    binding_.unifiedRoot.changed = true;
    // A line made from another keeps naming the main line in its property.
    std::string main;
    // The chosen folder's module property names its main line. It is used only when it is
    // non-empty and exists in the repository; otherwise the chosen root is its own main line, as
    // in ReadBinding.
    const bool known = provider_->GetModuleProperty(binding_.rootUrl + *chosen, "HEAD", main) &&
                       !main.empty() && provider_->CheckURL(binding_.rootUrl + main, nullptr);
    binding_.mainModule = known ? main : *chosen;
    // This replaces the tags and branches modules, including any chosen earlier through Select,
    // with the values stored or predicted for the new root.
    branching::ReadDefaultModules(*provider_, binding_);
    ShowBinding();

    // The lists and what follows the unified root show the new binding.
    FillCreateNames();
    // An advanced copy keeps the user's own source; otherwise the source follows the new root and
    // FollowName runs again.
    if (IsDlgButtonChecked(kAdvAdvancedCopy) != ui::BST_CHECKED) {
        SetItemText(kAdvSource, binding_.unifiedRoot.path);
        FollowName();
    }
    // The switch and start lists are refilled for the new binding, and the selected name is kept
    // if the new list still holds it.
    for (const LineControls* line : {&kSwitchLine, &kStartLine}) {
        const std::string name = GetItemText(line->nameList);
        FillNames(*line, Kind(*this, *line));
        auto& list = Item<ui::ComboBox>(line->nameList);
        list.SetCurSel(name.empty() ? -1 : list.FindStringExact(-1, name));
    }
    OnStartChanged();
}

void CAdvancedGetDialog::OnSelectDefaultModule(bool tags) {
    // Only an empty root URL is refused here.
    if (binding_.rootUrl.empty()) {
        ui::MessageBox(Handle(), infra::Tr("Please select \"Unified root MODULE\" first."),
                       infra::Tr("Info"), ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    branching::ModuleValue& value = tags ? binding_.tags : binding_.branches;
    const auto chosen = ChooseDefaultModule(*provider_, binding_.rootUrl, binding_.unifiedRoot.path,
                                            value.path, tags, Handle());
    if (!chosen) return;
    // Choosing the current value again confirms it without marking it changed.
    value.confirmed = true;
    if (*chosen != value.path) {
        value.path = *chosen;
        value.changed = true;
    }
    ShowBinding();
    FollowName();
}

}  // namespace harbrook::dialogs
