// The history dialog's start, its tabs and what each tab shows. Reading
// pages and the URL controls are in history_dialog_pages.cpp, the lists in
// history_dialog_lists.cpp, the row buttons in history_dialog_buttons.cpp.
#include "dialogs/history_dialog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/busy_dialog.h"
#include "dialogs/mime_types.h"
#include "dialogs/repository_graph_tree.h"
#include "infra/texts.h"
#include "resources/history_dialog_template.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/command_ids.h"
#include "ui/list_view.h"
#include "ui/notifications.h"
#include "ui/rich_edit.h"
#include "ui/styles.h"
#include "ui/tab_control.h"
#include "ui/tree_view.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// The status bit of a file whose update left a conflict.
constexpr int32_t kMergedStatus = 0x100;

// The controls of the file log that the other tabs hide.
const std::vector<int>& FileLogOnlyControls() {
    // Built once on the first call and handed out by reference, so the show and hide loops never
    // copy the list.
    static const std::vector<int> ids = {kHistoryTypeLabel,     kHistoryType,    kHistoryChangeType,
                                         kHistorySolveConflict, kHistoryGet,     kHistoryDifference,
                                         kHistoryView,          kHistoryAnnotate};
    return ids;
}

// The controls both list tabs show and the graph tab hides.
const std::vector<int>& ListControls() {
    static const std::vector<int> ids = {
        kHistoryRevisions, kHistoryChangedPaths, kHistoryNextPage,   kHistoryLogLabel,
        kHistoryLog,       kHistoryUpdateLog,    kHistoryUpdateDate, kHistoryUpdateAuthor};
    return ids;
}

// The Refresh and browse buttons: shown on the project history and graph tabs, hidden on the file
// log tab.
const std::vector<int>& UrlControls() {
    static const std::vector<int> ids = {kHistoryRefresh, kHistoryUrlBrowse};
    return ids;
}

// Both list tabs enable these, while FillHistoryList disables them when it shows only the "not
// available" row.
const std::vector<int>& UpdateButtons() {
    static const std::vector<int> ids = {kHistoryUpdateLog, kHistoryUpdateDate,
                                         kHistoryUpdateAuthor};
    return ids;
}

// The text after the last '/' or '\\', or the whole path when it has neither: "src\\a.c" gives
// "a.c", and a trailing separator gives an empty name.
std::string NamePart(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The text before the last separator, empty when there is none: "src\\a.c" gives "src".
std::string FolderPart(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

// Only registers handlers here; the controls they touch exist once OnInitDialog runs. Each handler
// captures this, so it acts on this dialog object.
CHistoryDialog::CHistoryDialog(provider::CSccProvider& provider, std::string file)
    : ui::Dialog(HistoryDialogTemplate()), provider_(&provider), filePath_(std::move(file)) {
    OnNotify(kHistoryTabs, ui::TCN_SELCHANGE, [this](ui::Notification&) { OnTabChanged(); });
    OnNotify(kHistoryRevisions, ui::LVN_ITEMCHANGED,
             [this](ui::Notification& n) { OnRevisionRowChanged(n); });
    OnNotify(kHistoryLog, ui::EN_LINK, [this](ui::Notification& n) { OnLinkClicked(n); });
    OnCommand(kHistoryUrl, ui::EN_CHANGE, [this] { OnUrlEdited(); });
    OnCommand(kHistoryRefresh, ui::BN_CLICKED, [this] { OnRefresh(); });
    OnCommand(kHistoryUrlBrowse, ui::BN_CLICKED, [this] { OnBrowseUrl(); });
    OnCommand(kHistoryNextPage, ui::BN_CLICKED, [this] { OnNextPage(); });
    OnCommand(kHistoryDifference, ui::BN_CLICKED, [this] { OnDifference(); });
    OnCommand(kHistoryView, ui::BN_CLICKED, [this] { OnView(); });
    OnCommand(kHistoryAnnotate, ui::BN_CLICKED, [this] { OnAnnotate(); });
    OnCommand(kHistoryGet, ui::BN_CLICKED, [this] { OnGet(); });
    OnCommand(kHistoryChangeType, ui::BN_CLICKED, [this] { OnChangeType(); });
    OnCommand(kHistorySolveConflict, ui::BN_CLICKED, [this] { OnSolveConflict(); });
    OnCommand(kHistoryUpdateLog, ui::BN_CLICKED, [this] { OnUpdateLog(); });
    OnCommand(kHistoryUpdateDate, ui::BN_CLICKED, [this] { OnUpdateDate(); });
    OnCommand(kHistoryUpdateAuthor, ui::BN_CLICKED, [this] { OnUpdateAuthor(); });
}

// Builds the tabs for the mode. tabViews_ records which view each tab index stands for. In picking
// mode only the project history tab is added; the graph tab is left out there and whenever the
// setting is not "0".
bool CHistoryDialog::OnInitDialog() {
    auto& tabs = Item<ui::TabControl>(kHistoryTabs);
    // Cleared so a second initialisation does not add the views twice.
    tabViews_.clear();
    if (!revisionPicking) {
        tabs.InsertItem(tabs.GetItemCount(), infra::Tr("File log"));
        tabViews_.push_back(View::FileLog);
    }
    tabs.InsertItem(tabs.GetItemCount(), infra::Tr("Project history"));
    tabViews_.push_back(View::ProjectHistory);
    // Any setting value other than "0" hides the graph tab.
    std::string hideGraph = "0";
    provider_->GetSetting("/SVN/NOTSHOWGRAF", hideGraph);
    if (!revisionPicking && hideGraph == "0") {
        tabs.InsertItem(tabs.GetItemCount(), infra::Tr("Repository graph"));
        tabViews_.push_back(View::Graph);
    }
    // The first tab is the file log in file mode and the project history in picking mode.
    tabs.SetCurSel(0);

    auto& revisions = Item<ui::ListView>(kHistoryRevisions);
    revisions.InsertColumn(0, infra::Tr("Revision"), 75);
    revisions.InsertColumn(1, infra::Tr("Actions"), 100);
    revisions.InsertColumn(2, infra::Tr("Author"), 150);
    revisions.InsertColumn(3, infra::Tr("Date"), 200);
    revisions.InsertColumn(4, infra::Tr("Message"), 200);
    auto& paths = Item<ui::ListView>(kHistoryChangedPaths);
    paths.InsertColumn(0, infra::Tr("Action"), 75);
    paths.InsertColumn(1, infra::Tr("Path"), 200);
    paths.InsertColumn(2, infra::Tr("Copy from"), 200);
    paths.InsertColumn(3, infra::Tr("Revision"), 150);
    for (ui::ListView* list : {&revisions, &paths}) {
        list->SetExtendedStyle(list->GetExtendedStyle() | ui::LVS_EX_FULLROWSELECT);
    }

    SetText(infra::Tr("File log"));
    SetItemText(kHistoryUrlLabel, infra::Tr("SVNURL:"));
    SetItemText(kHistoryRefresh, infra::Tr("Refresh"));
    // The placeholder becomes the page size, giving "Next 20 revisions"; a translation without
    // "%d" is used as it stands.
    std::string nextPage = infra::Tr("Next %d revisions");
    if (const size_t at = nextPage.find("%d"); at != std::string::npos) {
        nextPage.replace(at, 2, std::to_string(kPageSize));
    }
    SetItemText(kHistoryNextPage, nextPage);
    SetItemText(kHistoryTypeLabel, infra::Tr("Type :"));
    SetItemText(kHistoryChangeType, infra::Tr("Change type"));
    SetItemText(kHistorySolveConflict, infra::Tr("Solve conflict"));
    SetItemText(kHistoryGet, infra::Tr("Get (overwrite)"));
    SetItemText(kHistoryDifference, infra::Tr("Difference"));
    SetItemText(kHistoryView, infra::Tr("View"));
    SetItemText(kHistoryAnnotate, infra::Tr("Annotate"));
    SetItemText(kHistoryLogLabel, infra::Tr("Log info :"));
    SetItemText(kHistoryUpdateLog, infra::Tr("Update log"));
    SetItemText(kHistoryUpdateDate, infra::Tr("Update date"));
    SetItemText(kHistoryUpdateAuthor, infra::Tr("Update author"));
    SetItemText(ui::IDCANCEL, infra::Tr("Close"));
    SetItemText(ui::IDOK, infra::Tr("OK"));

    // Paging state is reset, so each history is first read from HEAD.
    moreFile_ = moreProject_ = true;
    fileStart_ = projectStart_ = "HEAD";
    bool focusTaken = false;
    if (!revisionPicking) {
        auto& log = Item<ui::RichEdit>(kHistoryLog);
        log.SetAutoUrlDetect(true);
        log.SetEventMask(log.GetEventMask() | ui::ENM_LINK);
        // Issue-link rules, the conflict check, the type and the URLs are read only for a working
        // file; in picking mode they keep their defaults and projectUrl keeps the URL PickRevision
        // set.
        bugtraq_ = LoadBugtraqRules(*provider_);

        // The conflict button is enabled only when the status read succeeds and has the conflict
        // bit; a failed read leaves it disabled.
        int32_t status = 0;
        const bool conflicted =
            provider_->GetFileStatus(filePath_, status) && (status & kMergedStatus) != 0;
        EnableItem(kHistorySolveConflict, conflicted);
        if (conflicted) {
            Item<ui::Button>(kHistorySolveConflict).SetFocus();
            // With the focus already on this button, the return value below becomes false.
            focusTaken = true;
        }

        auto& types = Item<ui::ComboBox>(kHistoryType);
        for (const char* item : MimeTypeItems()) types.AddString(item);
        std::string type;
        // MimeTypeItemIndex maps the file's svn:mime-type to the combo item to select.
        provider_->GetProperty(filePath_, "svn:mime-type", "", "", false, type);
        types.SetCurSel(MimeTypeItemIndex(type));

        // The file URL is its folder's URL plus its name: a folder URL ending in /trunk/src and
        // file a.c give .../trunk/src/a.c.
        std::string folderUrl;
        provider_->GetURLForFolder(FolderPart(filePath_), folderUrl);
        fileUrl_ = folderUrl + "/" + NamePart(filePath_);
        std::string projectPath;
        provider_->GetProjectPath(projectPath);
        // Cleared first so a failed lookup leaves an empty project URL rather than an earlier one.
        projectUrl.clear();
        provider_->GetURLForFolder(projectPath, projectUrl);
    }
    // The graph starts at the file's URL; OnRefresh replaces it and clears graphBuilt_ so the tree
    // is built again.
    graphUrl_ = fileUrl_;
    graphBuilt_ = false;

    // File mode reads the first page, then shows its tab; the tab is shown even when the read
    // failed, with whatever rows the file history holds.
    if (revisionPicking) {
        ShowItem(ui::IDOK, true);
        ShowProjectHistoryTab();
    } else {
        LoadFileLog();
        ShowFileLogTab();
    }
    // Refresh stays disabled until the user types in the URL field.
    EnableItem(kHistoryRefresh, false);
    return !focusTaken;
}

void CHistoryDialog::ShowControls(const std::vector<int>& ids, bool show) {
    for (const int id : ids) ShowItem(id, show);
}

// A tab index outside tabViews_ or a tab for the view already shown does nothing. The next page
// button takes the chosen view's paging flag before the switch; the graph tab uses the project
// flag but hides the button.
void CHistoryDialog::OnTabChanged() {
    const int index = Item<ui::TabControl>(kHistoryTabs).GetCurSel();
    if (index < 0 || static_cast<size_t>(index) >= tabViews_.size()) return;
    const View view = tabViews_[static_cast<size_t>(index)];
    if (view == view_) return;
    EnableItem(kHistoryNextPage, view == View::FileLog ? moreFile_ : moreProject_);
    switch (view) {
        case View::FileLog:
            ShowFileLogTab();
            break;
        case View::ProjectHistory:
            ShowProjectHistoryTab();
            break;
        case View::Graph:
            ShowRepositoryGraph();
            break;
        case View::None:
            break;
    }
}

// FillHistoryList sets view_ to the file log. The URL field is disabled and Refresh hidden, so the
// file URL cannot be changed from this tab.
void CHistoryDialog::ShowFileLogTab() {
    SetText(infra::Tr("File log"));
    FillHistoryList(View::FileLog);
    ShowControls(FileLogOnlyControls(), true);
    ShowControls(ListControls(), true);
    ShowItem(kHistoryGraph, false);
    ShowControls(UrlControls(), false);
    EnableItem(kHistoryUrl, false);
    for (const int id : UpdateButtons()) EnableItem(id, true);
}

// The project history is read only while it is empty, so an empty or failed read is tried again on
// the next visit.
bool CHistoryDialog::ShowProjectHistoryTab() {
    SetText(infra::Tr("Project history"));
    for (const int id : UpdateButtons()) EnableItem(id, true);
    const bool wasShown = view_ == View::ProjectHistory;
    bool loaded = true;
    if (projectHistory_.empty()) loaded = LoadProjectHistory();
    // A failed read leaves the rows shown before as they were.
    if (loaded || !wasShown) FillHistoryList(View::ProjectHistory);
    view_ = View::ProjectHistory;
    ShowControls(FileLogOnlyControls(), false);
    ShowItem(kHistoryGraph, false);
    ShowControls(ListControls(), true);
    ShowControls(UrlControls(), true);
    EnableItem(kHistoryUrl, true);
    return loaded;
}

// The tree is built at most once per graph URL; later visits only show the controls and the URL.
void CHistoryDialog::ShowRepositoryGraph() {
    SetText(infra::Tr("Repository graph"));
    ShowControls(FileLogOnlyControls(), false);
    ShowControls(ListControls(), false);
    ShowControls(UrlControls(), true);
    ShowItem(kHistoryGraph, true);
    EnableItem(kHistoryUrl, true);
    view_ = View::Graph;
    SetItemText(kHistoryUrl, graphUrl_);
    if (graphBuilt_) return;

    auto& tree = Item<ui::TreeView>(kHistoryGraph);
    tree.SetImageList(GraphImages());
    std::unique_ptr<GraphNode> root;
    {
        // The busy dialog covers only the clearing and the repository read and is gone before the
        // tree is filled.
        const BusyDialog busy(*this);
        tree.DeleteAllItems();
        root = LoadRepositoryGraph(*provider_, graphUrl_);
    }
    // The graph nodes are owned by root and freed when this method returns, after the tree has
    // been filled from them.
    FillGraphTree(tree, root.get());
    graphBuilt_ = true;
}

// Takes the topmost selected row's revision. Any revision set by row changes is overwritten here,
// and a selection of no revision becomes empty, which PickRevision turns into "HEAD".
void CHistoryDialog::OnOK() {
    const auto& revisions = Item<ui::ListView>(kHistoryRevisions);
    const int row = revisions.GetNextItem(-1, ui::LVNI_SELECTED);
    // The "not available" row names no revision.
    selectedRevision =
        row >= 0 && revisions.GetItemData(row) != 0 ? revisions.GetItemText(row, 0) : std::string();
    EndDialog(ui::IDOK);
}

// fileChanged is set only by a successful "Get (overwrite)", so the result is true if any Get
// during the run replaced the file.
bool ShowFileHistoryDialog(provider::CSccProvider& provider, const std::string& file,
                           ui::Hwnd parent) {
    CHistoryDialog dialog(provider, file);
    dialog.DoModal(parent);
    return dialog.fileChanged;
}

// The mode and URL must be set before DoModal because OnInitDialog reads them; the empty file path
// is never used in this mode.
std::optional<std::string> PickRevision(provider::CSccProvider& provider, const std::string& url,
                                        ui::Hwnd parent) {
    CHistoryDialog dialog(provider, "");
    dialog.revisionPicking = true;
    dialog.projectUrl = url;
    if (dialog.DoModal(parent) != ui::IDOK) return std::nullopt;
    return dialog.selectedRevision.empty() ? std::string("HEAD") : dialog.selectedRevision;
}

}  // namespace harbrook::dialogs
