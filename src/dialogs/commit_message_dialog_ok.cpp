// OK of the commit message dialog: the issue number's checks and questions,
// the cleaned message, the check box's choice. The fields change only when
// the dialog closes with OK; a refusal leaves them and the controls as they
// were.
#include <string>

#include "dialogs/commit_message_dialog.h"
#include "dialogs/commit_message_rules.h"
#include "infra/setting_names.h"
#include "infra/texts.h"
#include "provider/issue_ranges.h"
#include "resources/commit_message_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

using namespace harbrook::resources;

bool CCommitMessageDlg::AcceptIssueNumber(std::string& cleaned) {
    const std::string typed = GetItemText(kCommitMessageIssue);
    if (numberOnly && !commit_message::HoldsOnlyIssueDigits(typed)) {
        ShowBox(infra::Tr("Bug ID must contain only digits and ','."), infra::Tr("Warning"),
                ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    // With only the first expression the numbers are whatever it captures:
    // nothing describes what a typed issue number must look like.
    if (!firstExpression.empty() && !secondExpression.empty() &&
        !provider::ExpressionMatches(typed, secondExpression)) {
        ShowBox(infra::Tr("Wrong format bugID, please correct bugID and try again"),
                infra::Tr("Warning"), ui::MB_OK | ui::MB_ICONWARNING);
        return false;
    }
    cleaned = commit_message::CleanIssueNumber(typed);
    if (warnIfNoIssue && cleaned.empty() &&
        ShowBox(infra::Tr("Continue with empty Bug ID?"), infra::Tr("Confirm"),
                ui::MB_YESNO | ui::MB_ICONWARNING) != ui::IDYES) {
        return false;
    }
    return true;
}

void CCommitMessageDlg::OnOK() {
    std::string cleanedIssue = issueNumber;
    if (FindControl(kCommitMessageIssue) != nullptr && !AcceptIssueNumber(cleanedIssue)) {
        return;
    }
    const std::string cleanedMessage =
        commit_message::CleanMessage(GetItemText(kCommitMessageText));
    if (IsDlgButtonChecked(kCommitMessageNoMore) == ui::BST_CHECKED) {
        provider_->SetSetting(std::string(infra::settings::kAskMessage.name), "0");
    } else if (cleanedMessage.empty() && ShowBox(infra::Tr("Commit message empty. Are you sure?"),
                                                 infra::Tr("Warning"), ui::MB_YESNO) != ui::IDYES) {
        return;
    }
    issueNumber = cleanedIssue;
    message = cleanedMessage;
    EndDialog(ui::IDOK);
}

}  // namespace harbrook::dialogs
