// The history dialog's pages of log records and the URL controls above the
// lists: "Refresh" with a typed URL, "..." through the repository browser.
#include <string>
#include <tuple>
#include <utility>

#include "dialogs/busy_dialog.h"
#include "dialogs/history_dialog.h"
#include "dialogs/repository_browser_dialog.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "provider/repository_paths.h"
#include "resources/history_dialog_template.h"
#include "ui/edit.h"
#include "ui/message_box.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

std::string Trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    text.erase(text.find_last_not_of(blanks) + 1);
    return text.substr(first);
}

}  // namespace

bool CHistoryDialog::LoadPage(const std::string& url, provider::HistoryMap& history,
                              std::string& start, bool& more) {
    provider::HistoryMap page;
    bool read = false;
    {
        const BusyDialog busy(*this);
        read = provider_->GetFileHistory(url, page, false, true, kPageSize, start);
    }
    if (!read) {
        // Read as a short page, a failure would end the paging and show an
        // empty list as if the path had no history.
        ui::MessageBox(Handle(), provider::LastErrorText(), infra::Tr("Error"),
                       ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    if (static_cast<int>(page.size()) < kPageSize - 2) {
        more = false;
        EnableItem(kHistoryNextPage, false);
        if (!history.empty()) {
            ui::MessageBox(
                Handle(), infra::Tr("All repository revisions requested. Button will be disabled."),
                infra::Tr("Info"), ui::MB_OK | ui::MB_ICONINFORMATION);
        }
    }
    // A revision already held keeps its record: each page starts again at
    // the oldest revision of the one before.
    history.merge(page);
    if (!history.empty()) start = history.begin()->first;
    return true;
}

bool CHistoryDialog::LoadFileLog() {
    if (!LoadPage(filePath_, fileHistory_, fileStart_, moreFile_)) return false;
    FillHistoryList(View::FileLog);
    return true;
}

bool CHistoryDialog::LoadProjectHistory() {
    view_ = View::ProjectHistory;
    // Always the project's own URL: the log follows it back across a move of
    // the folder, where the URL it was copied from may no longer exist at
    // HEAD.
    return LoadPage(projectUrl, projectHistory_, projectStart_, moreProject_);
}

void CHistoryDialog::OnNextPage() {
    if (view_ == View::FileLog) {
        LoadFileLog();
    } else if (view_ == View::ProjectHistory && LoadProjectHistory()) {
        FillHistoryList(View::ProjectHistory);
    }
}

void CHistoryDialog::OnUrlEdited() {
    // Code setting the text is no edit of the user's.
    if (Item<ui::Edit>(kHistoryUrl).HasFocus()) EnableItem(kHistoryRefresh, true);
}

void CHistoryDialog::OnRefresh() {
    const std::string text = GetItemText(kHistoryUrl);
    switch (view_) {
        case View::FileLog: {
            auto saved = std::make_tuple(fileUrl_, fileHistory_, fileStart_, moreFile_);
            fileUrl_ = text;
            fileHistory_.clear();
            fileStart_ = "HEAD";
            moreFile_ = true;
            EnableItem(kHistoryNextPage, true);
            if (!LoadFileLog()) {
                std::tie(fileUrl_, fileHistory_, fileStart_, moreFile_) = std::move(saved);
                EnableItem(kHistoryNextPage, moreFile_);
            }
            break;
        }
        case View::ProjectHistory: {
            // The rows shown stay with the history they came from when the
            // new URL cannot be read.
            auto saved = std::make_tuple(projectUrl, projectHistory_, projectStart_, moreProject_);
            projectUrl = text;
            projectHistory_.clear();
            projectStart_ = "HEAD";
            moreProject_ = true;
            EnableItem(kHistoryNextPage, true);
            if (!ShowProjectHistoryTab()) {
                std::tie(projectUrl, projectHistory_, projectStart_, moreProject_) =
                    std::move(saved);
                EnableItem(kHistoryNextPage, moreProject_);
                return;
            }
            EnableItem(kHistoryRefresh, false);
            break;
        }
        case View::Graph: {
            std::string url = Trimmed(text);
            while (!url.empty() && (url.back() == '/' || url.back() == ' ')) url.pop_back();
            graphUrl_ = url;
            graphBuilt_ = false;
            ShowRepositoryGraph();
            EnableItem(kHistoryRefresh, false);
            break;
        }
        case View::None:
            break;
    }
}

void CHistoryDialog::OnBrowseUrl() {
    const std::string text = Trimmed(GetItemText(kHistoryUrl));
    std::string root;
    if (!provider_->GetRepositoryRoot(text, root)) {
        ui::MessageBox(Handle(), std::string(infra::Tr("Invalid URL (\"")) + text + "\").",
                       infra::Tr("Error"), ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    std::string initialPath;
    if (const auto split = provider::SplitAtRoot(root, text)) {
        initialPath = split->path.substr(1);
    }
    const auto chosen = BrowseRepository(*provider_, root, initialPath, "HEAD", Handle());
    if (!chosen) return;
    SetItemText(kHistoryUrl, root + chosen->fullPath);
    OnRefresh();
}

}  // namespace harbrook::dialogs
