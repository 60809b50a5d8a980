// Issue links of the history dialog's log text: the bug-tracker rules found
// on a folder above the project, the issue numbers they mark as links, and
// what a click on a link opens.

#include "dialogs/issue_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/history_actions_fixture.h"
#include "ui/notifications.h"
#include "ui/rich_edit.h"

namespace harbrook::dialogs::testing {
namespace {

// Gathers the text of each range that carries the link effect, in the order RangesWith returns
// them. A case that expects {} therefore checks that nothing at all was marked.
std::vector<std::string> LinkTexts(const ui::RichEdit& edit) {
    std::vector<std::string> texts;
    for (const ui::CharRange& range : edit.RangesWith(ui::CFE_LINK)) {
        texts.push_back(edit.TextRange(range));
    }
    return texts;
}

TEST_F(HistoryActionsTest, TheRulesAreFoundOnAFolderAboveTheProject) {
    // Before any rule property exists, loading gives an empty url, the state the other tests treat
    // as "no tracker".
    EXPECT_EQ(LoadBugtraqRules(Provider()).url, "");

    // The three properties are set on the folder the working copy checks out. The url value ends
    // in a line break, and logregex holds two expressions on two lines.
    for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
             {"bugtraq:message", "Issue: %BUGID%"},
             {"bugtraq:url", "https://tracker.example/show?id=%BUGID%\n"},
             {"bugtraq:logregex", "[Ii]ssues?:? #\\d+\n\\d+"}}) {
        Svn({"propset", "-q", name, value, Wc()});
    }
    // The properties are committed and the working copy updated before loading, so the rules are
    // read from a working copy at the committed revision.
    Commit("alice", "rules");
    Svn({"update", "-q", Wc()});
    const BugtraqRules rules = LoadBugtraqRules(Provider());
    // The trailing line break of the stored url is gone after loading.
    EXPECT_EQ(rules.url, "https://tracker.example/show?id=%BUGID%");
    EXPECT_EQ(rules.messageTemplate, "Issue: %BUGID%");
    // The logregex value is split at its line break. The first line finds a mention such as "issue
    // #12", and the second picks the number out of that mention.
    EXPECT_EQ(rules.firstExpression, "[Ii]ssues?:? #\\d+");
    EXPECT_EQ(rules.secondExpression, "\\d+");
}

TEST(IssueLinks, IssueNumbersBecomeLinksOnlyWithATrackerAddress) {
    const BugtraqRules byExpression{"https://t/%BUGID%", "", "[Ii]ssues? #\\d+", "\\d+"};
    const BugtraqRules byTemplate{"https://t/%BUGID%", "Issue: %BUGID%", "", ""};
    const BugtraqRules noAddress{"", "Issue: %BUGID%", "[Ii]ssues? #\\d+", "\\d+"};
    struct Case {
        const char* name;
        BugtraqRules rules;
        std::string text;
        std::vector<std::string> links;
    };
    // With byExpression, "issue #12" and "Issues #345" both match, but only their digits become
    // links, even across a CRLF line end. With noAddress, nothing is marked even though both the
    // expression and the template would match.
    const std::vector<Case> cases = {
        {"expression", byExpression, "Fixes issue #12\r\nand Issues #345", {"12", "345"}},
        {"template on the last line", byTemplate, "Fixed it\nIssue: 77", {"77"}},
        {"no tracker address", noAddress, "Fixes issue #12\nIssue: 77", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::RichEdit edit;
        edit.SetText(c.text);
        edit.SetSel(2, 3);
        MarkIssueLinks(edit, c.rules);
        EXPECT_EQ(LinkTexts(edit), c.links);
        EXPECT_EQ(edit.GetSel(), (ui::CharRange{2, 3}));
    }
}

TEST(IssueLinks, AClickOpensAnAddressAsItIsOrTheTrackerWithTheNumber) {
    // The url holds %BUGID% twice, so the first case checks that every occurrence is replaced, not
    // just the first.
    const BugtraqRules tracker{"https://t/show?id=%BUGID%&again=%BUGID%", "Issue: %BUGID%", "", ""};
    const BugtraqRules byExpression{"https://t/%BUGID%", "", "#\\d+", ""};
    const BugtraqRules noAddress{"", "Issue: %BUGID%", "", ""};
    const BugtraqRules addressOnly{"https://t/%BUGID%", "", "", ""};
    struct Case {
        std::string link;
        BugtraqRules rules;
        std::string target;
    };
    const std::vector<Case> cases = {
        {"123", tracker, "https://t/show?id=123&again=123"},
        {"45", byExpression, "https://t/45"},
        {"http://host/page", noAddress, "http://host/page"},
        {"www.example.org", noAddress, "www.example.org"},
        {"ftp.example.org", noAddress, "ftp.example.org"},
        {"mailto:someone@example.org", noAddress, "mailto:someone@example.org"},
        {"://nothing before", tracker,
         "https://t/show?id=://nothing before&again=://nothing before"},
        {"123", noAddress, ""},
        {"123", addressOnly, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(IssueLinkTarget(c.link, c.rules), c.target);
    }
}

}  // namespace
}  // namespace harbrook::dialogs::testing
