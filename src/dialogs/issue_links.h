#pragma once

// Issue numbers in a log message shown as links to the project's bug
// tracker, by the tracker properties found on the project's folders.

#include <string>

#include "provider/scc_provider.h"
#include "ui/rich_edit.h"

namespace harbrook::dialogs {

struct BugtraqRules {
    std::string url;               // "%BUGID%" stands for the issue number
    std::string messageTemplate;   // the tracker's message template
    std::string firstExpression;   // the issue expression, or the part before its line feed
    std::string secondExpression;  // the part after the line feed
};

// The rules of the project: read from the project's folder, or the nearest
// folder above it in the same repository that has them; empty when none.
BugtraqRules LoadBugtraqRules(provider::CSccProvider& provider);

// Gives the issue numbers of `edit`'s text the link effect (only when the
// rules name a tracker address).
void MarkIssueLinks(ui::RichEdit& edit, const BugtraqRules& rules);

// What a click on a link with `linkText` opens: an address as it stands, or
// the tracker's address with the issue number in place; empty when nothing.
std::string IssueLinkTarget(const std::string& linkText, const BugtraqRules& rules);

}  // namespace harbrook::dialogs
