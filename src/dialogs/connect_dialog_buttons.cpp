// The connect dialog's buttons: checking and creating the repository and the
// module, picking local folders, browsing the repository for the module and
// picking the revision from the module's history.
#include <string>

#include "dialogs/busy_dialog.h"
#include "dialogs/connect_dialog.h"
#include "dialogs/connect_dialog_rules.h"
#include "dialogs/history_dialog.h"
#include "dialogs/repository_browser_dialog.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "resources/connect_dialog_template.h"
#include "ui/desktop.h"
#include "ui/message_box.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

// Each step starts from tidied fields and passes the user name to the provider before the check.
// On success the status line reports OK, and both `url` and the control take the spelling the
// provider returned. On failure the status line shows the provider's last error text instead.
void CConnectDialog::OnCheckUrl() {
    TidyFields();
    std::string canonical;
    bool valid = false;
    {
        // The busy window lives only inside these braces, so it is gone before the status text is
        // written.
        const BusyDialog busy(*this);
        provider_->SetUserName(userName_);
        provider_->IsProjectsOnline(true, url);
        valid = provider_->CheckURL(url, &canonical);
    }
    if (valid) {
        SetItemText(kConnectUrlStatus, infra::Tr("The SVNURL is OK"));
        url = canonical;
        SetItemText(kConnectUrl, url);
    } else {
        SetItemText(kConnectUrlStatus, provider::LastErrorText());
    }
}

void CConnectDialog::OnCreateRepository() {
    TidyFields();
    bool created = false;
    {
        const BusyDialog busy(*this);
        // On success the status line is the only feedback. On failure a message box with the
        // provider's last error comes first, then the status line marks the URL as bad.
        created = provider_->CreateRepository(url);
    }
    if (created) {
        SetItemText(kConnectUrlStatus, infra::Tr("Repository successfully created"));
        return;
    }
    ShowBox(infra::Tr("Error creating repository:\n") + provider::LastErrorText(),
            infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
    SetItemText(kConnectUrlStatus, infra::Tr("Bad SVNURL"));
}

void CConnectDialog::OnCheckModule() {
    TidyFields();
    std::string canonical;
    bool valid = false;
    {
        const BusyDialog busy(*this);
        provider_->SetUserName(userName_);
        provider_->IsProjectsOnline(true, url);
        const std::string path = url + "/" + module;
        // What the process remembers of the folder would answer without
        // asking the repository.
        provider_->ForgetURL(path);
        valid = provider_->CheckURL(path, &canonical);
    }
    if (valid) {
        SetItemText(kConnectModuleStatus, infra::Tr("The MODULE is OK"));
        module = connect::ModuleBelow(canonical, provider_->NormalizeURL(url));
        SetItemText(kConnectModule, module);
    } else {
        SetItemText(kConnectModuleStatus, provider::LastErrorText());
    }
}

void CConnectDialog::OnCreateModule() {
    TidyFields();
    bool created = false;
    {
        const BusyDialog busy(*this);
        provider_->SetUserName(userName_);
        // Mirrors the repository case: a status note on success, or an error box followed by a
        // "bad" status.
        created = provider_->CreateModule(url, module);
    }
    if (created) {
        SetItemText(kConnectModuleStatus, infra::Tr("Modue successfully created"));
        return;
    }
    ShowBox(infra::Tr("Error creating module:\n") + provider::LastErrorText(), infra::Tr("Error"),
            ui::MB_OK | ui::MB_ICONERROR);
    SetItemText(kConnectModuleStatus, infra::Tr("Bad MODULE"));
}

void CConnectDialog::OnBrowseUrl() {
    ui::FolderPickRequest request;
    request.owner = Handle();
    request.title = infra::Tr("Select SVNURL");
    // Tidying on the next check or OK makes a file URL of the folder.
    if (const auto folder = ui::PickFolder(request)) {
        SetItemText(kConnectUrl, *folder);
        // Runs the same handler as typing into the URL field, so a picked folder is treated like
        // an edited URL.
        OnUrlEdited();
    }
}

void CConnectDialog::OnBrowseLocalPath() {
    ui::FolderPickRequest request;
    request.owner = Handle();
    request.title = infra::Tr("Select PATH");
    request.initialFolder = GetItemText(kConnectLocalPath);
    if (const auto folder = ui::PickFolder(request)) {
        // Keeps the module as the last part when the old path held it. Picking "/home/u/work" with
        // path "/old/proj" and module "proj" gives "/home/u/work/proj". With no module, or a path
        // that lacks it, the picked folder is used as it is.
        SetItemText(kConnectLocalPath, connect::LocalPathInFolder(
                                           *folder, GetItemText(kConnectLocalPath), lastModule_));
    }
}

void CConnectDialog::OnBrowseModule() {
    TidyFields();
    provider_->SetUserName(userName_);
    // Browsing starts at the current module and the chosen revision text. An empty result means
    // the user left the browser without a choice, and nothing changes.
    const auto chosen = BrowseRepository(*provider_, url, module, revisionText_, Handle());
    if (!chosen) {
        return;
    }
    module = chosen->folderPath;
    SetItemText(kConnectModule, module);
    // Runs the usual module-change handling, as for a typed module, after the field has taken the
    // picked folder path.
    OnModuleChanged();
}

void CConnectDialog::OnPickRevision() {
    // Reads the controls without tidying, so the history is asked for the URL and module as they
    // currently read.
    ReadControls();
    const auto revision = PickRevision(*provider_, url + "/" + module, Handle());
    if (!revision) {
        return;
    }
    // An empty choice already reads "HEAD".
    revisionText_ = *revision;
    SetItemText(kConnectRevision, revisionText_);
}

}  // namespace harbrook::dialogs
