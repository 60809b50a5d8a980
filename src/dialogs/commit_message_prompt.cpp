/*
 * Connects the provider's commit message request to the dialog: every request field is copied in,
 * the dialog runs modally, and the message and issue number are copied back.
 * InstallCommitMessagePrompt registers this function as the provider's asker.
 */
#include "dialogs/commit_message_prompt.h"

#include "dialogs/commit_message_dialog.h"

namespace harbrook::dialogs {

void PromptForCommitMessage(provider::CSccProvider& provider,
                            provider::CommitMessageRequest& request) {
    CCommitMessageDlg dialog(provider);
    dialog.message = request.message;
    dialog.bugTrackerOn = request.bugTrackerOn;
    dialog.numberOnly = request.numberOnly;
    dialog.warnIfNoIssue = request.warnIfNoIssue;
    dialog.label = request.label;
    dialog.firstExpression = request.firstExpression;
    dialog.secondExpression = request.secondExpression;
    dialog.issueNumber = request.issueNumber;
    // The provider reads the fields whatever way the dialog ended: only OK
    // changes them.
    dialog.DoModal();
    request.message = dialog.message;
    request.issueNumber = dialog.issueNumber;
}

void InstallCommitMessagePrompt() {
    provider::SetCommitMessageAsker(&PromptForCommitMessage);
}

}  // namespace harbrook::dialogs
