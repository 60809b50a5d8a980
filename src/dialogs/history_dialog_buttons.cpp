// The history dialog's buttons on the selected rows: comparing, viewing,
// annotating and restoring revisions of the file, its type and conflict, and
// the log message, date and author of a revision.
#include <string>
#include <utility>
#include <vector>

#include "dialogs/diff_dialog.h"
#include "dialogs/history_dialog.h"
#include "dialogs/history_list_texts.h"
#include "dialogs/history_row_actions.h"
#include "dialogs/mime_types.h"
#include "dialogs/revision_property_edits.h"
#include "infra/texts.h"
#include "resources/history_dialog_template.h"
#include "ui/list_view.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// The longest log message written back.
constexpr size_t kMaxLogLength = 16384;

}  // namespace

// Rows come in the order SelectedRows gives. Rows with item data 0, such as the "not available"
// row, are skipped, and column 0 holds the revision.
std::vector<std::string> CHistoryDialog::SelectedRevisions() const {
    const auto& list = Item<ui::ListView>(kHistoryRevisions);
    std::vector<std::string> revisions;
    for (const int row : list.SelectedRows()) {
        if (list.GetItemData(row) != 0) revisions.push_back(list.GetItemText(row, 0));
    }
    return revisions;
}

// Always looks the first selected revision up in the file log, even on the project history tab. A
// revision that has no file log record gives the same warning as no selection, and the result
// pairs the revision with its record's path.
std::optional<std::pair<std::string, std::string>> CHistoryDialog::FirstSelectedFileVersion() {
    const std::vector<std::string> revisions = SelectedRevisions();
    const auto found = revisions.empty() ? fileHistory_.end() : fileHistory_.find(revisions[0]);
    if (found == fileHistory_.end()) {
        ui::MessageBox(Handle(), infra::Tr("No any file version selected"), infra::Tr("Warning"),
                       ui::MB_OK | ui::MB_ICONWARNING);
        return std::nullopt;
    }
    return std::make_pair(found->first, found->second.path);
}

// Looks in the current view's history and gives nothing, without a message, when no row or no
// record is found.
std::optional<std::pair<int, provider::CHistoryRecord*>> CHistoryDialog::FirstSelectedRecord() {
    const auto& list = Item<ui::ListView>(kHistoryRevisions);
    const int row = list.GetNextItem(-1, ui::LVNI_SELECTED);
    if (row < 0 || list.GetItemData(row) == 0) return std::nullopt;
    provider::HistoryMap& history = HistoryOfView();
    const auto found = history.find(list.GetItemText(row, 0));
    if (found == history.end()) return std::nullopt;
    return std::make_pair(row, &found->second);
}

// The same revision can be held in both the file log and the project history; each one that has it
// is changed, so the two stay alike.
template <class Change>
void CHistoryDialog::ChangeRecords(const std::string& revision, Change change) {
    for (provider::HistoryMap* history : {&fileHistory_, &projectHistory_}) {
        const auto found = history->find(revision);
        if (found != history->end()) change(found->second);
    }
}

// Two or three revisions are passed in list order, newest first. The file path is given to
// CorrectFileCase before the diff runs.
void CHistoryDialog::OnDifference() {
    const std::vector<std::string> revisions = SelectedRevisions();
    if (revisions.size() != 2 && revisions.size() != 3) {
        ui::MessageBox(Handle(),
                       infra::Tr("Exactly two or three version must be checked for difference"),
                       infra::Tr("Warning"), ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    std::string file = filePath_;
    provider_->CorrectFileCase(file, false);
    ShowDiffDialog(*provider_, file, revisions, Handle());
}

void CHistoryDialog::OnView() {
    if (const auto version = FirstSelectedFileVersion()) {
        history::ViewRevision(*provider_, version->second, version->first, Handle());
    }
}

void CHistoryDialog::OnAnnotate() {
    if (const auto version = FirstSelectedFileVersion()) {
        history::AnnotateRevision(*provider_, version->second, version->first, Handle());
    }
}

// fileChanged is only ever set here, and only when the overwrite succeeds, so a later failure does
// not clear it.
void CHistoryDialog::OnGet() {
    if (const auto version = FirstSelectedFileVersion()) {
        if (history::OverwriteWithRevision(*provider_, filePath_, version->first, Handle())) {
            fileChanged = true;
        }
    }
}

// The combo's current text is mapped back to a MIME type for the change.
void CHistoryDialog::OnChangeType() {
    history::ChangeFileType(*provider_, filePath_, MimeTypeOfItem(GetItemText(kHistoryType)),
                            Handle());
}

void CHistoryDialog::OnSolveConflict() {
    history::SolveConflict(*provider_, filePath_, Handle());
}

// Carriage returns are removed and the text is cut to 16384 characters before writing. The
// returned text, not the typed one, fills column 4 on one line and both records; nothing changes
// when no text comes back.
void CHistoryDialog::OnUpdateLog() {
    const auto selected = FirstSelectedRecord();
    if (!selected) return;
    const auto [row, record] = *selected;
    std::string text = WithoutCarriageReturns(GetItemText(kHistoryLog));
    if (text.size() > kMaxLogLength) text.resize(kMaxLogLength);
    const std::string revision = record->revision;
    const auto written =
        history::UpdateRevisionLog(*provider_, record->path, revision, text, Handle());
    if (!written) return;
    Item<ui::ListView>(kHistoryRevisions).SetItemText(row, 4, OnOneLine(*written));
    ChangeRecords(revision, [&](provider::CHistoryRecord& r) { r.message = *written; });
}

// The returned date text fills column 3 and both records; nothing changes when no date comes back.
void CHistoryDialog::OnUpdateDate() {
    const auto selected = FirstSelectedRecord();
    if (!selected) return;
    const auto [row, record] = *selected;
    const std::string revision = record->revision;
    const auto shown = history::UpdateRevisionDate(*provider_, record->path, revision, Handle());
    if (!shown) return;
    Item<ui::ListView>(kHistoryRevisions).SetItemText(row, 3, *shown);
    ChangeRecords(revision, [&](provider::CHistoryRecord& r) { r.date = *shown; });
}

// The current author is passed along with the revision, and the returned name fills column 2 and
// both records.
void CHistoryDialog::OnUpdateAuthor() {
    const auto selected = FirstSelectedRecord();
    if (!selected) return;
    const auto [row, record] = *selected;
    const std::string revision = record->revision;
    const auto written =
        history::UpdateRevisionAuthor(*provider_, record->path, revision, record->author, Handle());
    if (!written) return;
    Item<ui::ListView>(kHistoryRevisions).SetItemText(row, 2, *written);
    ChangeRecords(revision, [&](provider::CHistoryRecord& r) { r.author = *written; });
}

}  // namespace harbrook::dialogs
