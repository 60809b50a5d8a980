#pragma once

// CCommitMessageDlg (resource 1036): the user writes or confirms the log
// message of a commit. With the repository's bug-tracker rules on it grows
// an issue-number field with its label, underlines the issue numbers of the
// message while the user types, and checks the issue number on OK. Its check
// box switches the question off for good.
//
// The caller sets the fields, runs it modally and reads `message` and
// `issueNumber` whatever way it was closed: only OK changes them, so after a
// cancel they hold what they held before.

#include <cstdint>
#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/dialog.h"

namespace harbrook::dialogs {

class CCommitMessageDlg final : public ui::Dialog {
  public:
    // Holds a reference to `provider`, through which the check box's choice
    // is stored.
    explicit CCommitMessageDlg(provider::CSccProvider& provider);

    // Shown on opening; after OK the edited message, trimmed, with "\n" line
    // ends.
    std::string message;
    bool bugTrackerOn = false;
    // The issue number may hold digits, "," and blanks only.
    bool numberOnly = true;
    // An empty issue number is confirmed before OK closes.
    bool warnIfNoIssue = false;
    // Beside the issue-number field; empty keeps the default label.
    std::string label;
    // The repository's issue expressions: the first finds a reference, the
    // second the numbers inside it (and what an issue number must contain).
    std::string firstExpression;
    std::string secondExpression;
    // After OK: the issue number without blanks and without a last ",".
    std::string issueNumber;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void AddIssueControls();
    void UnderlineIssueNumbers();
    // OK's check of the issue-number field: false keeps the dialog open;
    // otherwise `cleaned` is the issue number to hand back.
    bool AcceptIssueNumber(std::string& cleaned);
    // Texts already translated.
    int ShowBox(const char* text, const char* caption, uint32_t style);

    infra::RefPtr<provider::CSccProvider> provider_;
};

}  // namespace harbrook::dialogs
