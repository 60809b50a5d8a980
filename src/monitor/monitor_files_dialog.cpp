/*
 * Runs the life the remove and rename dialogs share. OnInitDialog makes the provider and fills the
 * check-box tree from TakeEntries. OnOK gathers the checked entries into folder groups and hands
 * each group to ApplyGroup. Cancel and OK's closes go through CloseWith, which empties the tables.
 * Subclass hooks supply the texts and the table work, and ProviderLock is held while the shared
 * tables and sessions are read.
 */
#include "monitor/monitor_files_dialog.h"

#include <mutex>
#include <utility>

#include "infra/path_parts.h"
#include "infra/texts.h"
#include "monitor/monitor_tables.h"
#include "monitor/working_copy_top.h"
#include "provider/provider_factory.h"
#include "provider/provider_lock.h"
#include "provider/session_table.h"
#include "resources/monitor_files_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/desktop.h"
#include "ui/edit.h"
#include "ui/message_box.h"
#include "ui/notifications.h"
#include "ui/styles.h"
#include "ui/tree_view.h"

namespace harbrook::monitor {

using namespace harbrook::resources;

namespace {

// The project URL the session table knows first; empty when none.
std::string FirstProjectUrl() {
    // The session table is read under ProviderLock, and the URL is copied out before the lock is
    // released.
    const std::lock_guard guard(provider::ProviderLock());
    const provider::SessionMap& sessions = provider::Sessions();
    return sessions.empty() ? std::string() : sessions.begin()->first;
}

}  // namespace

CMonitorFilesDlg::CMonitorFilesDlg(ui::DialogTemplate dialogTemplate,
                                   const infra::Setting& switchSetting)
    : ui::Dialog(std::move(dialogTemplate)), switchSetting_(switchSetting.name) {
    OnCommand(kMonSwitchOff, ui::BN_CLICKED, [this] {
        // The flag starts false, so the first click stores "0" and the second stores "1" again.
        switchedOff_ = !switchedOff_;
        provider_->SetSetting(switchSetting_, switchedOff_ ? "0" : "1");
    });
}

CMonitorFilesDlg::~CMonitorFilesDlg() {
    ReleaseProvider();
}

void CMonitorFilesDlg::OnDestroy() {
    ReleaseProvider();
    ui::Dialog::OnDestroy();
}

void CMonitorFilesDlg::ReleaseProvider() {
    // A second call finds both pointers empty and does nothing, so OnDestroy and the destructor
    // may both call it.
    provider_.Reset();
    if (sink_) {
        sink_->Detach();
        sink_.Reset();
    }
}

void CMonitorFilesDlg::WriteOutput(const std::string& line) {
    // Before OnInitDialog and after the release, the line is dropped.
    if (sink_) {
        sink_->WriteInfo(line.c_str());
    }
}

bool CMonitorFilesDlg::OnInitDialog() {
    sink_ = infra::RefPtr<OutputBoxSink>(
        new infra::CRefCounted<OutputBoxSink>(Item<ui::Edit>(kMonOutput)));
    provider::CSccProvider* made = nullptr;
    provider::CreateProviderWithOutput(&made, sink_.Get());
    provider_ = infra::RefPtr<provider::CSccProvider>::Adopt(made);
    // Without a provider, the dialog ends with IDCANCEL before any text or entry is set.
    if (!provider_) {
        EndDialog(ui::IDCANCEL);
        return false;
    }

    SetText(Caption());
    SetItemText(ui::IDOK, infra::Tr("Ok"));
    SetItemText(ui::IDCANCEL, infra::Tr("Cancel"));
    SetItemText(kMonFirstLine,
                infra::Tr("Kelderry detected that following files inside the project"));
    SetItemText(kMonSecondLine, SecondLine());
    SetItemText(kMonListLabel, infra::Tr("File(s) :"));
    SetItemText(kMonCommentLabel, infra::Tr("Comment :"));
    SetItemText(kMonOutputLabel, infra::Tr("Log out :"));
    SetItemText(kMonSwitchOff, infra::Tr("Disable file rename monitoring"));

    auto& files = Item<ui::TreeView>(kMonFiles);
    files.ModifyStyle(ui::TVS_CHECKBOXES, 0);
    files.ModifyStyle(0, ui::TVS_CHECKBOXES);

    DropStaleEntries();
    {
        const std::lock_guard guard(provider::ProviderLock());
        entries_ = TakeEntries();
    }
    for (size_t index = 0; index < entries_.size(); ++index) {
        const ui::TreeItem item = files.InsertItem(entries_[index].text);
        // The item keeps its index into entries_, which DoWork uses to find the entry again; every
        // entry starts checked.
        files.SetItemData(item, index);
        files.SetCheck(item, true);
    }
    return true;
}

bool CMonitorFilesDlg::RepositoryAnswers(const std::string& root) {
    // Both checks must pass, or the user is asked. Any answer but No keeps the offline result. No
    // runs the check with true once more, and a second failure is reported before answering false.
    if (provider_->IsProjectsOnline(false, root) && provider_->IsProjectsOnline(true, root)) {
        return true;
    }
    const int answer = ui::MessageBox(
        Handle(),
        infra::Tr("Requested operation not available offline.\nDo you offline from server?\n\n"
                  "Press 'NO' to force server status check"),
        infra::Tr("Offline mode"), ui::MB_YESNO | ui::MB_ICONEXCLAMATION);
    if (answer != ui::IDNO) {
        return false;
    }
    if (provider_->IsProjectsOnline(true, root)) {
        return true;
    }
    ui::MessageBox(Handle(),
                   infra::Tr("Sorry, but SVN repository still cannot be reached.\nOperation "
                             "unavailable."),
                   infra::Tr("Offline mode"), ui::MB_ICONEXCLAMATION);
    return false;
}

void CMonitorFilesDlg::OnOK() {
    // When offline, the dialog ends with IDCANCEL, which empties the tables without DoWork
    // running.
    if (!RepositoryAnswers(FirstProjectUrl())) {
        CloseWith(ui::IDCANCEL);
        return;
    }
    // BeforeWork runs on both OKs, before the second one is recognised.
    BeforeWork();
    if (!FindControl(ui::IDCANCEL)->IsVisible()) {
        // The work was done by the first OK; this one closes.
        CloseWith(ui::IDOK);
        return;
    }
    // Hiding Cancel marks the work as done and leaves OK as the only way out.
    ShowItem(ui::IDCANCEL, false);
    {
        // The wait cursor shows over the disabled dialog.
        Enable(false);
        EnableItem(ui::IDOK, false);
        const ui::WaitCursor waiting;
        DoWork();
    }
    EnableItem(ui::IDOK, true);
    Enable(true);
}

void CMonitorFilesDlg::DoWork() {
    const auto& files = Item<ui::TreeView>(kMonFiles);
    std::map<std::string, std::vector<std::string>> groups;
    {
        const std::lock_guard guard(provider::ProviderLock());
        // NoteChoice hears about every entry, checked or not, all under one hold of ProviderLock.
        for (const ui::TreeItem item : files.Children(ui::TVI_ROOT)) {
            const Entry& entry = entries_.at(files.GetItemData(item));
            const bool checked = files.GetCheck(item);
            NoteChoice(entry.path, checked);
            if (checked) {
                // Entries with the same PathParts folder share a group, and std::map hands the
                // groups out in folder order.
                groups[infra::PathParts(entry.path).Folder()].push_back(entry.path);
            }
        }
    }
    const std::string comment = GetItemText(kMonComment);
    for (const auto& [folder, paths] : groups) {
        const std::string top = WorkingCopyTop(*provider_, folder);
        std::string url;
        std::string root;
        if (!provider_->GetSVNURL2(top, url, root)) {
            // When the working copy gives no URL, the first known project is used.
            url = FirstProjectUrl();
        }
        provider_->SetProject(&top, url);
        std::string user;
        bool known = false;
        {
            const std::lock_guard guard(provider::ProviderLock());
            if (const provider::CProjectSession* session = provider::FindSession(url)) {
                user = session->user;
                known = true;
            }
        }
        // Without a session for the URL, the provider keeps whatever user it had.
        if (known) {
            provider_->SetUserName(user);
        }
        ApplyGroup(paths, comment);
        // The project is closed again after each group, before the next one is opened.
        provider_->SetProject(nullptr, std::string());
    }
}

void CMonitorFilesDlg::OnCancel() {
    CloseWith(ui::IDCANCEL);
}

void CMonitorFilesDlg::CloseWith(int result) {
    // The tables are emptied before the end, both on cancel and after the work.
    EmptyTables();
    EndDialog(result);
}

}  // namespace harbrook::monitor
