/*
 * Shows, on a property page, a file's path, URL, revision, lock holder and the branch or tag it
 * lies on, and lists its versioned properties. ShowFileInformation fills the fields from the
 * provider's extended info. LoadProperties then fills the list from properties_, the map in which
 * selection, saving, editing and removal all look names up. Add, edit and remove first ask the
 * offline question, then change the repository and reload the list. Boxes and dialogs belong to
 * the sheet's window when the page has one.
 */
#include "dialogs/file_prop_page.h"

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/busy_dialog.h"
#include "dialogs/property_dialog.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "provider/offline_question.h"
#include "provider/repository_paths.h"
#include "resources/file_prop_page_template.h"
#include "ui/desktop.h"
#include "ui/list_box.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// "undefined" is shown for the URL and the line, "N/A" for the version and the lock, when nothing
// is known.
constexpr const char* kUndefined = "undefined";
constexpr const char* kUnknown = "N/A";

// Who holds the lock and why, as far as the entry tells.
std::string LockText(const provider::ExtendedInfo& info) {
    // An empty token means no lock. The owner is preferred to the token, and the comment is
    // appended; for example, owner "build" with comment "release" gives "build: release".
    if (info.lockToken.empty()) return "non locked";
    std::string text = info.lockOwner.empty() ? info.lockToken : info.lockOwner;
    if (!info.lockComment.empty()) text += ": " + info.lockComment;
    return text;
}

}  // namespace

CFilePropPage::CFilePropPage(provider::CSccProvider& provider, std::string file)
    : ui::PropertyPage(resources::FilePropPageTemplate(), infra::Tr("File info")),
      provider_(&provider),
      file_(std::move(file)) {
    OnCommand(kFileProperties, ui::LBN_SELCHANGE, [this] { OnPropertySelected(); });
    OnCommand(kFileAddProperty, ui::BN_CLICKED, [this] { OnAdd(); });
    OnCommand(kFileEditProperty, ui::BN_CLICKED, [this] { OnEdit(); });
    OnCommand(kFileRemoveProperty, ui::BN_CLICKED, [this] { OnRemove(); });
    OnCommand(kFileSaveValue, ui::BN_CLICKED, [this] { OnSaveValue(); });
}

bool CFilePropPage::OnInitDialog() {
    SetItemText(kFilePropertiesLabel, infra::Tr("Properties:"));
    SetItemText(kFilePathLabel, infra::Tr("Full file path:"));
    SetItemText(kFileVersionLabel, infra::Tr("Version:"));
    SetItemText(kFileValueLabel, infra::Tr("Property value:"));
    SetItemText(kFileLockLabel, infra::Tr("Lock:"));
    SetItemText(kFileAddProperty, infra::Tr("Add"));
    SetItemText(kFileEditProperty, infra::Tr("Edit"));
    SetItemText(kFileRemoveProperty, infra::Tr("Remove"));
    SetItemText(kFileSaveValue, infra::Tr("Save content to file"));
    SetItemText(kFileLineLabel, infra::Tr("Current branch/tag:"));
    ShowFileInformation();
    return true;
}

void CFilePropPage::ShowFileInformation() {
    SetItemText(kFilePath, file_);
    provider::ExtendedInfo info;
    // When the info cannot be read, all four fields show placeholders, but the properties are
    // still loaded.
    if (!provider_->GetExtendedInfo(file_, "", "", false, info)) {
        SetItemText(kFileUrl, kUndefined);
        SetItemText(kFileLine, kUndefined);
        SetItemText(kFileVersion, kUnknown);
        SetItemText(kFileLock, kUnknown);
    } else {
        SetItemText(kFileUrl, info.url.empty() ? std::string(kUndefined) : info.url);
        // A negative revision counts as unknown.
        SetItemText(kFileVersion,
                    info.revision < 0 ? std::string(kUnknown) : std::to_string(info.revision));
        SetItemText(kFileLock, LockText(info));
        SetItemText(kFileLine, LineOf(info));
    }
    LoadProperties();
}

// The main line is the repository root plus the main module found for the URL at HEAD. A URL under
// it is the main branch. Otherwise, the unified root's part below the repository root is matched
// against the paths in the tag list. Any failed lookup gives "undefined".
std::string CFilePropPage::LineOf(const provider::ExtendedInfo& info) {
    std::string unifiedRoot;
    std::string mainModule;
    if (info.url.empty() || !provider_->FindModuleRoot(info.url, "HEAD", unifiedRoot, mainModule) ||
        unifiedRoot.empty() || mainModule.empty()) {
        return kUndefined;
    }
    const std::string mainUrl = info.repositoryRoot + mainModule;
    if (!provider_->CheckURL(mainUrl, nullptr)) return kUndefined;
    if (provider::SplitAtRoot(mainUrl, info.url)) return std::string("branch: ") + "** Main **";

    // line->path is the unified root's path relative to the repository root, as the tag entries
    // hold theirs.
    const auto line = provider::SplitAtRoot(info.repositoryRoot, unifiedRoot);
    std::vector<provider::TagEntry> entries;
    if (!line || !provider_->GetTagList(mainUrl, entries)) return kUndefined;
    for (const provider::TagEntry& entry : entries) {
        if (entry.path == line->path) return (entry.isTag ? "tag: " : "branch: ") + entry.name;
    }
    return kUndefined;
}

void CFilePropPage::LoadProperties() {
    auto& list = Item<ui::ListBox>(kFileProperties);
    list.ResetContent();
    SetItemText(kFilePropertyValue, "");
    properties_.clear();
    // A failed listing shows an empty list rather than a partial one.
    if (!provider_->ListProperties(file_, properties_)) properties_.clear();
    for (const auto& [name, value] : properties_) list.AddString(name);
    // Saving waits for a selection; editing and removing need at least one property.
    EnableItem(kFileSaveValue, false);
    EnableItem(kFileEditProperty, !properties_.empty());
    EnableItem(kFileRemoveProperty, !properties_.empty());
}

std::string CFilePropPage::SelectedName() const {
    const auto& list = Item<ui::ListBox>(kFileProperties);
    const int selected = list.GetCurSel();
    // No selection yields an empty name, which each handler treats as nothing to act on.
    return selected < 0 ? std::string() : list.GetText(selected);
}

void CFilePropPage::OnPropertySelected() {
    const auto found = properties_.find(SelectedName());
    // Also returns for a name not in the map, so the value field keeps its text.
    if (found == properties_.end()) return;
    SetItemText(kFilePropertyValue, found->second);
    EnableItem(kFileSaveValue, true);
}

bool CFilePropPage::MayReachRepository() {
    // Only whether the repository may be reached counts; the returned code is not used.
    SCCRTN ignored = SCC_OK;
    return provider::OfflineAllowed(*provider_, ignored);
}

void CFilePropPage::OnAdd() {
    if (!MayReachRepository()) return;
    // An empty name asks EditProperty for a new property. The list is reloaded only when it
    // reports a change.
    if (EditProperty(*provider_, file_, "", Owner())) {
        LoadProperties();
    }
}

void CFilePropPage::OnEdit() {
    if (!MayReachRepository()) return;
    const std::string name = SelectedName();
    if (name.empty()) return;
    if (EditProperty(*provider_, file_, name, Owner())) {
        LoadProperties();
    }
}

void CFilePropPage::OnRemove() {
    if (!MayReachRepository()) return;
    const std::string name = SelectedName();
    if (name.empty()) return;
    bool removed = false;
    {
        // The busy dialog appears only when the page sits in a sheet. The block ends it before any
        // error box shows.
        std::optional<BusyDialog> busy;
        if (Sheet() != nullptr) busy.emplace(*Sheet());
        // A refused removal commits nothing: the commit would carry whatever
        // else is pending on the file.
        removed = provider_->DeleteProperty(file_, name, false) &&
                  provider_->CommitPaths({file_}, "Delete property", false, false);
    }
    if (!removed) {
        ShowError(provider::LastErrorText());
        return;
    }
    LoadProperties();
}

void CFilePropPage::OnSaveValue() {
    const auto found = properties_.find(SelectedName());
    if (found == properties_.end()) return;
    ui::FilePickRequest request;
    request.owner = Owner();
    request.save = true;
    request.filter = infra::Tr("Any file (*.*)|*.*||");
    const auto chosen = ui::PickSaveFile(request);
    if (!chosen) return;
    // The value is written as raw bytes over any existing file. Closing before the check lets a
    // failed final write be reported.
    std::ofstream out(*chosen, std::ios::binary | std::ios::trunc);
    out.write(found->second.data(), static_cast<std::streamsize>(found->second.size()));
    out.close();
    if (!out) ShowError(infra::Tr("Cannot write the file:\n") + *chosen);
}

void CFilePropPage::ShowError(const std::string& text) {
    ui::MessageBox(Owner(), text, infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
}

ui::Hwnd CFilePropPage::Owner() const {
    // Falls back to the page's own window when it has no sheet.
    return Sheet() != nullptr ? Sheet()->Handle() : Handle();
}

}  // namespace harbrook::dialogs
