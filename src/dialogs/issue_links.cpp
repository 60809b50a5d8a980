/*
 * Reads the bug-tracker rules through the provider, gives issue numbers in a rich edit the link
 * effect, and turns a clicked link's text into the address to open. LoadBugtraqRules yields the
 * rules that the other two functions take. Rules left empty because the tracker is off make
 * MarkIssueLinks do nothing and IssueLinkTarget return only plain addresses.
 */
#include "dialogs/issue_links.h"

#include <string_view>

#include "provider/bug_tracker_rules.h"
#include "provider/bug_tracker_search.h"
#include "provider/issue_ranges.h"
#include "ui/notifications.h"

namespace harbrook::dialogs {

namespace {
constexpr std::string_view kBugIdMark = "%BUGID%";
}  // namespace

BugtraqRules LoadBugtraqRules(provider::CSccProvider& provider) {
    const provider::BugTrackerRules found =
        provider::ReadBugTrackerRules(provider::FindBugTrackerProperties(provider));
    // All four fields stay empty here, and an empty url is what the two functions below read as no
    // tracker.
    if (!found.on) {
        return {};
    }
    return BugtraqRules{found.url, found.messageTemplate, found.firstExpression,
                        found.secondExpression};
}

void MarkIssueLinks(ui::RichEdit& edit, const BugtraqRules& rules) {
    if (rules.url.empty()) {
        return;
    }
    // Marking moves the selection over each range, so the user's selection is saved and put back
    // at the end.
    const ui::CharRange before = edit.GetSel();
    for (const provider::IssueRange& range : provider::FindIssueRanges(
             edit.Text(), rules.firstExpression, rules.secondExpression, rules.messageTemplate)) {
        edit.SetSel(static_cast<int>(range.start), static_cast<int>(range.end));
        edit.SetSelectionEffects(ui::CFE_LINK, ui::CFE_LINK);
    }
    edit.SetSel(before.start, before.end);
}

std::string IssueLinkTarget(const std::string& linkText, const BugtraqRules& rules) {
    const size_t scheme = linkText.find("://");
    if ((scheme != std::string::npos && scheme > 0) || linkText.starts_with("www.") ||
        linkText.starts_with("ftp.") || linkText.starts_with("mailto:")) {
        return linkText;
    }
    if (rules.url.empty() || (rules.messageTemplate.empty() && rules.firstExpression.empty())) {
        return {};
    }
    std::string target = rules.url;
    // The search resumes after the inserted text, so an issue number holding "%BUGID%" is not
    // replaced again; url "t?id=%BUGID%" with "42" gives "t?id=42", and every mark in the url is
    // replaced.
    for (size_t mark = target.find(kBugIdMark); mark != std::string::npos;
         mark = target.find(kBugIdMark, mark + linkText.size())) {
        target.replace(mark, kBugIdMark.size(), linkText);
    }
    return target;
}

}  // namespace harbrook::dialogs
