// The history dialog's lists: one row per revision, newest first, and the
// changed paths and message of the row last changed; links in the message.
#include <string>
#include <vector>

#include "dialogs/history_dialog.h"
#include "dialogs/history_list_texts.h"
#include "infra/texts.h"
#include "provider/repository_paths.h"
#include "resources/history_dialog_template.h"
#include "ui/desktop.h"
#include "ui/list_view.h"
#include "ui/messages.h"
#include "ui/notifications.h"
#include "ui/rich_edit.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// Item data of a row that stands for a revision (the "not available" row
// has none).
constexpr uintptr_t kRevisionRow = 1;

// "A" unless a changed path of the record is the file itself (its URL
// ends with the path by whole components): then that path's action.
std::string ActionOfFile(const provider::CHistoryRecord& record, const std::string& fileUrl) {
    if (!fileUrl.empty()) {
        for (const provider::CChangedPath& changed : record.changedPaths) {
            if (provider::UrlEndsWithPath(fileUrl, changed.path)) return changed.action;
        }
    }
    return "A";
}

}  // namespace

provider::HistoryMap& CHistoryDialog::HistoryOfView() {
    return view_ == View::FileLog ? fileHistory_ : projectHistory_;
}

void CHistoryDialog::FillHistoryList(View view) {
    auto& list = Item<ui::ListView>(kHistoryRevisions);
    std::vector<int> remembered;
    if (view_ == view) remembered = list.SelectedRows();
    view_ = view;
    SetItemText(kHistoryUrl, view == View::FileLog ? fileUrl_ : projectUrl);
    list.DeleteAllItems();
    Item<ui::ListView>(kHistoryChangedPaths).DeleteAllItems();
    Item<ui::RichEdit>(kHistoryLog).SetText("");

    const provider::HistoryMap& history = HistoryOfView();
    if (view == View::ProjectHistory && history.empty()) {
        list.InsertItem(0, infra::Tr("not available"));
        EnableItem(kHistoryUpdateLog, false);
        EnableItem(kHistoryUpdateDate, false);
        EnableItem(kHistoryUpdateAuthor, false);
        return;
    }
    for (const auto& [revision, record] : history) {
        const int row = list.InsertItem(0, revision);
        list.SetItemData(row, kRevisionRow);
        list.SetItemText(row, 1, ActionOfFile(record, fileUrl_));
        list.SetItemText(row, 2, record.author);
        list.SetItemText(row, 3, record.date);
        list.SetItemText(row, 4, OnOneLine(record.message));
    }
    if (remembered.empty()) remembered.push_back(0);
    for (const int row : remembered) {
        if (row < list.GetItemCount()) list.SetItemState(row, ui::LVIS_SELECTED, ui::LVIS_SELECTED);
    }
}

void CHistoryDialog::OnRevisionRowChanged(const ui::Notification& notification) {
    const auto& list = Item<ui::ListView>(kHistoryRevisions);
    if (notification.item < 0 || list.GetItemData(notification.item) != kRevisionRow) return;
    selectedRevision = list.GetItemText(notification.item, 0);
    const provider::HistoryMap& history = HistoryOfView();
    const auto found = history.find(selectedRevision);
    if (found == history.end()) return;
    const provider::CHistoryRecord& record = found->second;

    auto& paths = Item<ui::ListView>(kHistoryChangedPaths);
    paths.DeleteAllItems();
    for (const provider::CChangedPath& changed : record.changedPaths) {
        const int row = paths.InsertItem(0, changed.action);
        paths.SetItemText(row, 1, changed.path);
        paths.SetItemText(row, 2, changed.copyFromPath);
        // A copy-from revision of 0 or less names no copy.
        if (changed.copyFromRevision > 0) {
            paths.SetItemText(row, 3, std::to_string(changed.copyFromRevision));
        }
    }

    auto& log = Item<ui::RichEdit>(kHistoryLog);
    log.SetText(WithoutCarriageReturns(record.message));
    if (!bugtraq_.url.empty()) MarkIssueLinks(log, bugtraq_);
}

void CHistoryDialog::OnLinkClicked(const ui::Notification& notification) {
    if (notification.mouseMessage != ui::WM_LBUTTONUP) return;
    const std::string text = Item<ui::RichEdit>(kHistoryLog).TextRange(notification.range);
    const std::string target = IssueLinkTarget(text, bugtraq_);
    if (!target.empty()) ui::OpenDocument(target);
}

}  // namespace harbrook::dialogs
