#pragma once

// The provider asks the user for a commit message through the commit message
// dialog. The dialog sits in a layer above the provider, so the layer that
// owns both installs it here, as it installs the connect dialog.

#include <string>

namespace harbrook::provider {

class CSccProvider;

// What the dialog is opened with and what it leaves.
struct CommitMessageRequest {
    // In: the text shown on opening. Out: the message as the dialog left it
    // (unchanged when it was closed without OK).
    std::string message;
    bool bugTrackerOn = false;  // the issue-number field is shown
    bool numberOnly = true;     // the issue number may hold digits, "," and blanks only
    bool warnIfNoIssue = false;
    std::string label;  // empty: the default label
    std::string firstExpression;
    std::string secondExpression;
    // Out: the issue number as OK cleaned it; empty when not given.
    std::string issueNumber;
};

// Shows the dialog modally and fills the request's outputs; the way the
// dialog was closed is not reported: callers use the fields.
using CommitMessageAsker = void (*)(CSccProvider& provider, CommitMessageRequest& request);

// Process-wide; null removes it. Without an asker the request comes back
// as it went in, as if the dialog had been closed at once.
void SetCommitMessageAsker(CommitMessageAsker asker);
void AskCommitMessage(CSccProvider& provider, CommitMessageRequest& request);

}  // namespace harbrook::provider
