// OK of the connect dialog: it ends only once the URL and module answer, the
// choice is first in the known lists and the local folder exists.
#include <string>
#include <string_view>

#include "dialogs/busy_dialog.h"
#include "dialogs/connect_dialog.h"
#include "dialogs/connect_dialog_rules.h"
#include "infra/debug_log.h"
#include "infra/path_parts.h"
#include "infra/path_text.h"
#include "infra/setting_names.h"
#include "infra/texts.h"
#include "resources/connect_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::dialogs {
namespace {

std::string_view TrimmedBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void CConnectDialog::OnOK() {
    // Tidying leaves no "/" at the end of the URL or the start of the module.
    TidyFields();
    // Blanks around a pasted path would otherwise name another folder,
    // relative to wherever the IDE runs.
    localPath = std::string(TrimmedBlanks(localPath));
    SetItemText(resources::kConnectLocalPath, localPath);
    provider_->SetUserName(userName_);
    options.revision = revisionText_;
    // The revision lands in the IDE's project file and is pulled at the next
    // open: a typo must be caught here, where the user can still mend it.
    if (revisionChoiceEnabled) {
        const auto revision = connect::PullRevision(revisionText_);
        if (!revision) {
            ShowBox(infra::Tr("The revision must be HEAD or a revision number."),
                    infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
        revisionText_ = *revision;
        options.revision = *revision;
        SetItemText(resources::kConnectRevision, revisionText_);
    }

    if (!ConfirmBindingChange()) {
        return;
    }
    infra::WriteDebugLog("CVSConnect: Ok pressed");
    {
        const BusyDialog busy(*this);
        const std::string path = url + "/" + module;
        provider_->ForgetURL(path);
        std::string canonical;
        if (!provider_->CheckURL(path, &canonical)) {
            ShowBox(infra::Tr("Repository or module is not valid. Please correct this first.\nIf "
                              "you add files to repository probably you need create module first."),
                    infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
            return;
        }
        // The check answers in the normalised spelling, which may be longer
        // or shorter than the typed URL (blanks, "file:/", letter case on
        // disk); the module is cut below that spelling, and the IDE gets it.
        url = provider_->NormalizeURL(url);
        module = connect::ModuleBelow(canonical, url);
        WriteControls();
        infra::WriteDebugLog("CVSConnect: valid module, can continue");

        RememberChoice();

        infra::WriteDebugLog("CVSConnect: Checking local folder");
        if (!ConfirmLocalFolder()) {
            return;
        }
    }
    infra::WriteDebugLog("CVSConnect: all ok, returning CDialog::OnOK()");
    ui::Dialog::OnOK();
}

bool CConnectDialog::ConfirmBindingChange() {
    std::string folderUrl;
    // Without a module the binding is the URL itself, not the URL and an empty name.
    const std::string chosen = module.empty() ? url : url + "/" + module;
    // The working copy's URL comes as the provider stores it (escapes
    // decoded, normalised): the typed one is compared in the same spelling,
    // or "file:/srv/x" and "my%20repo" would look like another binding.
    if (!provider_->GetURLForFolder(localPath, folderUrl) ||
        folderUrl == provider_->NormalizeURL(infra::DecodeUrlEscapes(chosen))) {
        return true;
    }
    return ShowBox(infra::Tr("Changes which you did will not have effect. If you really need to "
                             "change bindings in current working copy then you have first to use "
                             "\"svn switch\" command.\nThis command will adjust svn service "
                             "folders (/.svn or /_svn) properly which plug-in cannot make for "
                             "you.\n\nDo you still want to save changes?\n"),
                   infra::Tr("Warning"), ui::MB_ICONWARNING | ui::MB_YESNO) == ui::IDYES;
}

void CConnectDialog::RememberChoice() {
    connect::RemoveFirst(knownRoots_, url);
    const std::string normalUrl = provider_->NormalizeURL(url);
    connect::RemoveFirst(knownRoots_, normalUrl);
    knownRoots_.insert(knownRoots_.begin(), normalUrl);
    // An empty module is the repository root, not a name worth offering again.
    if (!module.empty()) {
        connect::RemoveFirst(knownModules_, module);
        knownModules_.insert(knownModules_.begin(), module);
    }
    infra::WriteDebugLog("CVSConnect: Settings preprocessed");
    provider_->SetSettingList(std::string(infra::settings::kKnownRoots.name), knownRoots_);
    provider_->SetSettingList(std::string(infra::settings::kKnownModules.name), knownModules_);
    infra::WriteDebugLog("CVSConnect: Settings saved");
}

bool CConnectDialog::ConfirmLocalFolder() {
    const infra::PathParts folder(localPath);
    if (folder.Exists()) {
        return true;
    }
    infra::WriteDebugLog("CVSConnect: Folder not exists, prompt user");
    if (ShowBox(infra::Tr("Specified local folder does not exist. Do you want to create it?"),
                infra::Tr("Question"), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES) {
        ShowBox(infra::Tr("Please specify the correct local folder."), infra::Tr("Error"),
                ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    // Ending with OK for a folder that is not there would only move the
    // failure to whoever uses the path next.
    if (!folder.CreateFolders()) {
        ShowBox(infra::Tr("Cannot create directory:") + std::string(" ") + localPath,
                infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    return true;
}

}  // namespace harbrook::dialogs
