// The connect dialog's start, its fields and the rules that keep the local
// path in step with the module. The buttons are in connect_dialog_buttons.cpp,
// OK in connect_dialog_ok.cpp.
#include "dialogs/connect_dialog.h"

#include <string>

#include "dialogs/connect_dialog_rules.h"
#include "infra/setting_names.h"
#include "infra/texts.h"
#include "resources/connect_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/edit.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// Line breaks stay "\n": the framework's multi-line edit breaks lines there,
// and a carriage return would only show up as "\r" in the console host.
const char* HelpText() {
    // The whole help goes through Tr as one string, so it is translated as one piece.
    return infra::Tr(
        "Please type the SVNURL and MODULE NAME of SVN repository you want to connect specified "
        "local path.\nSVNURL describes the physical location of repository: protocol, server "
        "name, and server path.  If you know nothing about which SVN server you use, or have you "
        "it or not, you can create local repository by pressing 'Create' button (and you will "
        "have local SVNURL). If you sure that you need to work with some SVN server, consult your "
        "administrators or coworkers which SVNURL you should use. A server's SVNURL looks like "
        "svn://svn.example.org/repos/project.\nMODULE is a folder inside repository under "
        "specified SVNURL. You can create new or specify existing module name.\n");
}

}  // namespace

// Editing and picking from each combo reach the same handler, so typing and choosing from the list
// act alike.
CConnectDialog::CConnectDialog(provider::CSccProvider& provider)
    : ui::Dialog(ConnectDialogTemplate()), provider_(&provider) {
    OnCommand(kConnectUrl, ui::CBN_EDITCHANGE, [this] { OnUrlEdited(); });
    OnCommand(kConnectUrl, ui::CBN_SELCHANGE, [this] { OnUrlEdited(); });
    OnCommand(kConnectModule, ui::CBN_EDITCHANGE, [this] { OnModuleChanged(); });
    OnCommand(kConnectModule, ui::CBN_SELCHANGE, [this] { OnModuleChanged(); });
    OnCommand(kConnectUrlCheck, ui::BN_CLICKED, [this] { OnCheckUrl(); });
    OnCommand(kConnectUrlCreate, ui::BN_CLICKED, [this] { OnCreateRepository(); });
    OnCommand(kConnectModuleCheck, ui::BN_CLICKED, [this] { OnCheckModule(); });
    OnCommand(kConnectModuleCreate, ui::BN_CLICKED, [this] { OnCreateModule(); });
    OnCommand(kConnectUrlBrowse, ui::BN_CLICKED, [this] { OnBrowseUrl(); });
    OnCommand(kConnectLocalBrowse, ui::BN_CLICKED, [this] { OnBrowseLocalPath(); });
    OnCommand(kConnectModuleBrowse, ui::BN_CLICKED, [this] { OnBrowseModule(); });
    OnCommand(kConnectRevisionBrowse, ui::BN_CLICKED, [this] { OnPickRevision(); });
}

// Fields first get their defaults in order (known lists, url, module, then the local path fitted
// to the module), and only the closing WriteControls puts them into the controls.
bool CConnectDialog::OnInitDialog() {
    SetItemText(kConnectHelp, HelpText());

    // Emptied first so nothing from an earlier start of the dialog remains.
    knownRoots_.clear();
    knownModules_.clear();
    provider_->GetSettingList(std::string(infra::settings::kKnownRoots.name), knownRoots_);
    provider_->GetSettingList(std::string(infra::settings::kKnownModules.name), knownModules_);
    auto& urlBox = Item<ui::ComboBox>(kConnectUrl);
    for (const auto& root : knownRoots_) {
        urlBox.AddString(root);
    }
    auto& moduleBox = Item<ui::ComboBox>(kConnectModule);
    for (const auto& known : knownModules_) {
        moduleBox.AddString(known);
    }
    // Without a given url the first known root is both selected and taken as the url.
    if (!knownRoots_.empty() && url.empty()) {
        urlBox.SetCurSel(0);
        url = knownRoots_.front();
    }

    // With a url but no module, the module becomes what follows the longest known root the url
    // begins with; when no root fits, it stays empty.
    if (module.empty() && !url.empty()) {
        std::string rest;
        if (connect::SplitAtLongestRoot(knownRoots_, url, rest)) {
            module = rest;
        }
    }

    // With local path changes refused the field is read-only and unbrowsable, and OnModuleChanged
    // leaves it alone too.
    if (!allowChangeLocalPath) {
        Item<ui::Edit>(kConnectLocalPath).SetReadOnly(true);
        EnableItem(kConnectLocalBrowse, false);
    }
    EnableItem(kConnectRevision, revisionChoiceEnabled);
    EnableItem(kConnectRevisionBrowse, revisionChoiceEnabled);
    revisionText_ = options.revision;

    // The module the local path was last fitted to; OnModuleChanged compares each new module
    // against it.
    lastModule_ = module;
    if (allowChangeLocalPath) {
        localPath = connect::LocalPathHoldingModule(localPath, module);
    }
    userName_.clear();
    provider_->GetUserName(userName_);

    SetText(infra::Tr("Select SVNURL, module and local path"));
    SetItemText(kConnectUrlCheck, infra::Tr("Check"));
    SetItemText(kConnectModuleCheck, infra::Tr("Check"));
    SetItemText(kConnectUrlCreate, infra::Tr("Create"));
    SetItemText(kConnectModuleCreate, infra::Tr("Create"));
    SetItemText(kConnectRevisionLabel, infra::Tr("Revision:"));
    SetItemText(ui::IDOK, infra::Tr("OK"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));

    WriteControls();
    return true;
}

// The inverse of WriteControls; TidyFields runs both so the user sees the tidied values.
void CConnectDialog::ReadControls() {
    url = GetItemText(kConnectUrl);
    localPath = GetItemText(kConnectLocalPath);
    module = GetItemText(kConnectModule);
    userName_ = GetItemText(kConnectUserName);
    revisionText_ = GetItemText(kConnectRevision);
}

void CConnectDialog::WriteControls() {
    SetItemText(kConnectUrl, url);
    SetItemText(kConnectLocalPath, localPath);
    SetItemText(kConnectModule, module);
    SetItemText(kConnectUserName, userName_);
    SetItemText(kConnectRevision, revisionText_);
}

void CConnectDialog::TidyFields() {
    ReadControls();
    // Only the url and the module are tidied; the other fields go back as read.
    url = connect::TidyUrl(url);
    module = connect::TidyModule(module);
    WriteControls();
}

void CConnectDialog::OnUrlEdited() {
    // Any edit or pick of the url blanks the status shown next to it.
    SetItemText(kConnectUrlStatus, "");
}

void CConnectDialog::OnModuleChanged() {
    if (!allowChangeLocalPath) {
        return;
    }
    const std::string newModule = GetItemText(kConnectModule);
    // The local path changes only when LocalPathForNewModule gives one, but lastModule_ follows
    // the module either way, so the next change is measured from this module.
    if (const auto path = connect::LocalPathForNewModule(GetItemText(kConnectLocalPath),
                                                         lastModule_, newModule)) {
        SetItemText(kConnectLocalPath, *path);
    }
    lastModule_ = newModule;
}

int CConnectDialog::ShowBox(const std::string& text, const std::string& caption, uint32_t style) {
    return ui::MessageBox(Handle(), text, caption, style);
}

}  // namespace harbrook::dialogs
