// The commit message dialog's start and the underlining of issue numbers
// while the user types. OK is in commit_message_dialog_ok.cpp.
#include "dialogs/commit_message_dialog.h"

#include <algorithm>
#include <string>

#include "infra/texts.h"
#include "provider/issue_ranges.h"
#include "resources/commit_message_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/notifications.h"
#include "ui/rich_edit.h"
#include "ui/styles.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

namespace {

// Places of the run-time controls, in pixels of the client area: the label
// and the issue number above the message, which moves down to make room.
constexpr ui::Rect kIssueLabelPlace{5, 10, 310, 20};
constexpr ui::Rect kIssuePlace{320, 5, 100, 20};
constexpr ui::Rect kMessagePlaceWithIssue{10, 30, 410, 110};

}  // namespace

CCommitMessageDlg::CCommitMessageDlg(provider::CSccProvider& provider)
    : ui::Dialog(CommitMessageDialogTemplate()), provider_(&provider) {
    OnCommand(kCommitMessageText, ui::EN_CHANGE, [this] { UnderlineIssueNumbers(); });
}

bool CCommitMessageDlg::OnInitDialog() {
    SetText(infra::Tr("Please provide or confirm commit message"));
    SetItemText(ui::IDOK, infra::Tr("Ok"));
    SetItemText(kCommitMessageNoMore,
                infra::Tr("Do not show this window again (allow empty log messages)"));

    auto& text = Item<ui::RichEdit>(kCommitMessageText);
    text.SetEventMask(ui::ENM_CHANGE | ui::ENM_UPDATE);
    // Tells the change handler, so a message given with an issue reference
    // opens underlined.
    text.SetText(message);

    if (bugTrackerOn) {
        AddIssueControls();
    }
    return true;
}

void CCommitMessageDlg::AddIssueControls() {
    auto& text = Item<ui::RichEdit>(kCommitMessageText);
    const std::string labelText = label.empty() ? infra::Tr("Bug-ID / Issue-Number :") : label;
    ui::Control& labelControl = CreateControl(
        {kCommitMessageIssueLabel, ui::ControlKind::Static, labelText, {}, ui::SS_RIGHT},
        kIssueLabelPlace);
    ui::Control& issue = CreateControl(
        {kCommitMessageIssue, ui::ControlKind::Edit, "", {}, ui::WS_BORDER | ui::WS_TABSTOP},
        kIssuePlace);
    labelControl.SetFont(text.GetFont());
    issue.SetFont(text.GetFont());
    text.Move(kMessagePlaceWithIssue);
}

void CCommitMessageDlg::UnderlineIssueNumbers() {
    auto& text = Item<ui::RichEdit>(kCommitMessageText);
    // The control's positions count one character per line break, as the
    // text without carriage returns does.
    std::string plain = text.Text();
    plain.erase(std::remove(plain.begin(), plain.end(), '\r'), plain.end());
    const auto ranges = provider::FindIssueRanges(plain, firstExpression, secondExpression, "");

    const ui::CharRange kept = text.GetSel();
    text.HideSelection(true);
    text.SetSel(0, -1);
    text.SetSelectionEffects(ui::CFE_UNDERLINE, 0);
    for (const provider::IssueRange& range : ranges) {
        text.SetSel(static_cast<int>(range.start), static_cast<int>(range.end));
        text.SetSelectionEffects(ui::CFE_UNDERLINE, ui::CFE_UNDERLINE);
    }
    text.SetSel(kept.start, kept.end);
    text.HideSelection(false);
}

int CCommitMessageDlg::ShowBox(const char* text, const char* caption, uint32_t style) {
    return ui::MessageBox(Handle(), text, caption, style);
}

}  // namespace harbrook::dialogs
