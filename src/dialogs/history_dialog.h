#pragma once

// CHistoryDialog (resource 1001): a file's log, its project's history and
// the repository graph of its path; also a picker of a revision of a URL.

#include <optional>
#include <string>
#include <vector>

#include "dialogs/issue_links.h"
#include "infra/ref_counted.h"
#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CHistoryDialog final : public ui::Dialog {
  public:
    // The history of the working file `file`; an empty `file` with
    // `revisionPicking` set before the run picks a revision of `projectUrl`.
    // Holds a reference to `provider` for its lifetime.
    CHistoryDialog(provider::CSccProvider& provider, std::string file);

    // Set before DoModal for the picking mode: only the project history of
    // `projectUrl` is shown, and OK is there.
    bool revisionPicking = false;
    std::string projectUrl;

    // After the run: "Get (overwrite)" replaced the file (file mode); the
    // revision of the topmost selected row at OK, empty when none (picking).
    bool fileChanged = false;
    std::string selectedRevision;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    // Implementation members are the dialog's own (history_dialog*.cpp).
    enum class View { None, FileLog, ProjectHistory, Graph };
    // Revisions asked for per page; a page shorter by more than two ends
    // the log.
    static constexpr int kPageSize = 20;

    // history_dialog.cpp: tabs and what each shows.
    void OnTabChanged();
    void ShowFileLogTab();
    // False when the project history had to be read and could not be.
    bool ShowProjectHistoryTab();
    void ShowRepositoryGraph();
    void ShowControls(const std::vector<int>& ids, bool show);

    // history_dialog_pages.cpp: reading pages, the URL controls.
    bool LoadFileLog();
    bool LoadProjectHistory();
    // One page of `url`'s log from `start` into `history`; false (the error
    // shown, nothing changed) when it could not be read.
    bool LoadPage(const std::string& url, provider::HistoryMap& history, std::string& start,
                  bool& more);
    void OnNextPage();
    void OnUrlEdited();
    void OnRefresh();
    void OnBrowseUrl();

    // history_dialog_lists.cpp: the lists and the message.
    void FillHistoryList(View view);
    void OnRevisionRowChanged(const ui::Notification& notification);
    void OnLinkClicked(const ui::Notification& notification);
    provider::HistoryMap& HistoryOfView();

    // history_dialog_buttons.cpp: the row buttons and revision properties.
    // The revisions of the selected rows, top to bottom.
    std::vector<std::string> SelectedRevisions() const;
    // The topmost selected row's revision and its file log record; a warning
    // and nothing when no row is selected.
    std::optional<std::pair<std::string, std::string>> FirstSelectedFileVersion();
    // The topmost selected row and its record in the current view's history;
    // nothing when no row (or no record) is selected.
    std::optional<std::pair<int, provider::CHistoryRecord*>> FirstSelectedRecord();
    void OnDifference();
    void OnView();
    void OnAnnotate();
    void OnGet();
    void OnChangeType();
    void OnSolveConflict();
    void OnUpdateLog();
    void OnUpdateDate();
    void OnUpdateAuthor();
    // Applies `change` to the record of `revision` in both histories.
    template <class Change>
    void ChangeRecords(const std::string& revision, Change change);

    infra::RefPtr<provider::CSccProvider> provider_;
    std::string filePath_;
    provider::HistoryMap fileHistory_;
    provider::HistoryMap projectHistory_;
    std::string fileUrl_;
    std::string graphUrl_;
    std::string fileStart_ = "HEAD";
    std::string projectStart_ = "HEAD";
    View view_ = View::None;
    // The view each tab shows, in tab order.
    std::vector<View> tabViews_;
    bool graphBuilt_ = false;
    bool moreFile_ = true;
    bool moreProject_ = true;
    BugtraqRules bugtraq_;
};

// Runs the dialog modally over `parent` on the history of the working file
// `file`. True when "Get (overwrite)" replaced the file, so the IDE must
// load it again.
bool ShowFileHistoryDialog(provider::CSccProvider& provider, const std::string& file,
                           ui::Hwnd parent);

// Runs the dialog in its revision-picking mode on the history of `url`:
// the revision chosen with OK ("HEAD" when none was selected), nothing
// after a cancel.
std::optional<std::string> PickRevision(provider::CSccProvider& provider, const std::string& url,
                                        ui::Hwnd parent);

}  // namespace harbrook::dialogs
