/*
 * Two modal dialogs in which the user picks a repository module under a root URL, sharing
 * CModuleDialog. On OK each takes the edit's text with a leading "/", checks root plus module
 * through the provider while a busy dialog is up, and only then stores module and ends with IDOK.
 * The default-module dialog also refuses the unified root and an empty module, and offers to
 * create a module that is missing. ChooseRootModule and ChooseDefaultModule run them and give the
 * module only after OK.
 */
#include "dialogs/module_dialogs.h"

#include <utility>

#include "dialogs/busy_dialog.h"
#include "dialogs/repository_browser_dialog.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "resources/module_dialog_templates.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

std::string WithLeadingSlash(std::string module) {
    // Empty stays empty: "trunk" becomes "/trunk", and "/trunk" is left as it is.
    if (!module.empty() && module.front() != '/') {
        module.insert(module.begin(), '/');
    }
    return module;
}

// A root typed with a "/" at its end would otherwise give "//module".
std::string ModuleUrl(const std::string& rootUrl, const std::string& module) {
    std::string url = rootUrl;
    while (!url.empty() && url.back() == '/' && !module.empty()) {
        url.pop_back();
    }
    return url + module;
}

}  // namespace

CModuleDialog::CModuleDialog(ui::DialogTemplate dialogTemplate, provider::CSccProvider& provider,
                             std::string rootUrl, std::string initialModule)
    : ui::Dialog(std::move(dialogTemplate)),
      module(std::move(initialModule)),
      provider_(&provider),
      rootUrl_(std::move(rootUrl)) {
    // Only the browse button is bound here; OK reaches the subclasses' OnOK overrides.
    OnCommand(kModuleBrowse, ui::BN_CLICKED, [this] { OnBrowse(); });
}

std::string CModuleDialog::TypedModule() {
    const std::string typed = WithLeadingSlash(GetItemText(kModuleEdit));
    // The text is written back so the edit shows exactly what is checked and stored.
    SetItemText(kModuleEdit, typed);
    return typed;
}

bool CModuleDialog::ModuleExists(const std::string& typed, std::string& error) {
    // The busy dialog lives until return, covering both the cache reset and the check.
    const BusyDialog busy(*this);
    const std::string url = ModuleUrl(rootUrl_, typed);
    // A module removed since it was last seen must not pass on an old answer.
    provider_->ForgetURL(url);
    if (provider_->CheckURL(url, nullptr)) {
        return true;
    }
    // The error text is taken at once, before any other provider call can change it.
    error = provider::LastErrorText();
    return false;
}

int CModuleDialog::ShowBox(const std::string& text, const std::string& caption, uint32_t style) {
    return ui::MessageBox(Handle(), text, caption, style);
}

void CModuleDialog::OnBrowse() {
    // Browsing starts from the edit's current text at HEAD; a cancel leaves the edit untouched.
    const auto chosen =
        BrowseRepository(*provider_, rootUrl_, GetItemText(kModuleEdit), "HEAD", Handle());
    if (!chosen) {
        return;
    }
    // The chosen folder gets "/" in front, the same form TypedModule produces.
    SetItemText(kModuleEdit, "/" + chosen->folderPath);
}

CRootModuleDialog::CRootModuleDialog(provider::CSccProvider& provider, std::string rootUrl,
                                     std::string initialModule)
    : CModuleDialog(RootModuleDialogTemplate(), provider, std::move(rootUrl),
                    std::move(initialModule)) {}

bool CRootModuleDialog::OnInitDialog() {
    SetText(infra::Tr("Please specify the Unified root MODULE"));
    SetItemText(kModuleGroup, infra::Tr("Select the Unified root MODULE"));
    SetItemText(kModuleText,
                infra::Tr("In order to perform some operations, Source Code Control system have "
                          "to know Unified root MODULE of the current project. Please, select the "
                          "Unified root MODULE in the repository:"));
    // The initial module is shown as given and gets its "/" only on OK.
    SetItemText(kModuleEdit, module);
    SetItemText(ui::IDOK, infra::Tr("OK"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));
    return true;
}

void CRootModuleDialog::OnOK() {
    // An empty module is allowed here and checks the root URL itself, which the header calls the
    // root.
    const std::string typed = TypedModule();
    std::string error;
    if (!ModuleExists(typed, error)) {
        ShowBox(std::string(infra::Tr("Specified MODULE is invalid!")) + "\n" + error,
                infra::Tr("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // module is set only after a passing check, so a failed attempt leaves the initial value.
    module = typed;
    EndDialog(ui::IDOK);
}

CDefaultModuleDialog::CDefaultModuleDialog(provider::CSccProvider& provider, std::string rootUrl,
                                           std::string unifiedRoot, std::string initialModule,
                                           bool tags)
    : CModuleDialog(DefaultModuleDialogTemplate(), provider, std::move(rootUrl),
                    std::move(initialModule)),
      unifiedRoot_(std::move(unifiedRoot)),
      tags_(tags) {}

bool CDefaultModuleDialog::OnInitDialog() {
    SetText(tags_ ? infra::Tr("Please specify MODULE for tags")
                  : infra::Tr("Please specify MODULE for branches"));
    SetItemText(kModuleGroup, tags_ ? infra::Tr("Select default MODULE for tags")
                                    : infra::Tr("Select default MODULE for branches"));
    SetItemText(kModuleRootLabel, infra::Tr("Unified root MODULE"));
    SetItemText(kModuleRoot, unifiedRoot_);
    SetItemText(kModuleEditLabel,
                tags_ ? infra::Tr("MODULE for tags") : infra::Tr("MODULE for branches"));
    SetItemText(kModuleEdit, module);
    SetItemText(ui::IDOK, infra::Tr("OK"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));
    return true;
}

void CDefaultModuleDialog::OnOK() {
    const std::string typed = TypedModule();
    // The comparison uses the text after "/" was added, so it must equal unifiedRoot_ exactly,
    // case included.
    if (typed == unifiedRoot_) {
        ShowBox(tags_ ? infra::Tr("Tags MODULE should differ from Unified root MODULE.")
                      : infra::Tr("Branches MODULE should differ from Unified root MODULE."),
                infra::Tr("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    // Without a module tags would be made at the repository's root, which
    // always answers: refused before it is asked.
    if (typed.empty()) {
        ShowBox(infra::Tr("Specified MODULE is invalid!"), infra::Tr("Warning"),
                ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    std::string error;
    // Creation is offered only when the check fails; the check's error text is not shown, and the
    // question takes its place.
    if (!ModuleExists(typed, error) && !CreateMissing(typed)) {
        return;
    }
    module = typed;
    EndDialog(ui::IDOK);
}

bool CDefaultModuleDialog::CreateMissing(const std::string& typed) {
    if (ShowBox(infra::Tr("Specified MODULE is invalid! Do you want to create this MODULE?"),
                infra::Tr("Question"), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
        return false;
    }
    bool created = false;
    std::string error;
    {
        const BusyDialog busy(*this);
        // typed is non-empty and starts with "/" here, so substr(1) drops that slash: "/tags"
        // gives "tags".
        created = provider_->CreateModule(rootUrl_, typed.substr(1));
        if (!created) {
            // The error is read inside the busy scope, right after the failed call.
            error = provider::LastErrorText();
        }
    }
    // The box opens only after the busy dialog's scope has closed.
    if (!created) {
        ShowBox(infra::Tr("Error creating MODULE:\n") + error, infra::Tr("Warning"),
                ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // A module just created is accepted without being checked again.
    ShowBox(infra::Tr("MODULE successfully created."), infra::Tr("Info"),
            ui::MB_OK | ui::MB_ICONINFORMATION);
    return true;
}

std::optional<std::string> ChooseRootModule(provider::CSccProvider& provider,
                                            const std::string& rootUrl, const std::string& module,
                                            ui::Hwnd parent) {
    CRootModuleDialog dialog(provider, rootUrl, module);
    // Any result other than IDOK gives nullopt.
    if (dialog.DoModal(parent) != ui::IDOK) {
        return std::nullopt;
    }
    // The module is copied out before the dialog goes out of scope.
    return dialog.module;
}

std::optional<std::string> ChooseDefaultModule(provider::CSccProvider& provider,
                                               const std::string& rootUrl,
                                               const std::string& unifiedRoot,
                                               const std::string& module, bool tags,
                                               ui::Hwnd parent) {
    CDefaultModuleDialog dialog(provider, rootUrl, unifiedRoot, module, tags);
    if (dialog.DoModal(parent) != ui::IDOK) {
        return std::nullopt;
    }
    return dialog.module;
}

}  // namespace harbrook::dialogs
