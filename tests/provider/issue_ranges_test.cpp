// Issue numbers found in log messages by a repository's bug-tracker rules,
// and the line those rules add to a message.

#include "provider/issue_ranges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "provider/bug_tracker_rules.h"

namespace harbrook::provider {
namespace {

// Each row gives the fields in the order FindIssueRanges takes them: the text, the first
// expression, the second expression and the template. An empty string means that rule is absent.
struct RangeCase {
    const char* name;
    std::string text;
    std::string first;
    std::string second;
    std::string messageTemplate;
    std::vector<std::string> found;  // the texts of the ranges, in order
};

// Each range is read as the half-open span [start, end) of text. The expectations check that it is
// ordered and lies inside the text before the piece is cut out.
std::vector<std::string> Texts(const std::string& text, const std::vector<IssueRange>& ranges) {
    std::vector<std::string> texts;
    for (const auto& range : ranges) {
        EXPECT_LE(range.start, range.end);
        EXPECT_LE(range.end, text.size());
        texts.push_back(text.substr(range.start, range.end - range.start));
    }
    return texts;
}

// The rows cover four ways of finding numbers. A template takes the last line if it qualifies and
// otherwise the first; it splits on commas, skips empty pieces and keeps blanks. With one
// expression, its last group is used. With two, the second searches only inside each match of the
// first. An expression that will not compile gives no ranges.
TEST(FindIssueRanges, FindsTheNumbersEachRuleDescribes) {
    const std::vector<RangeCase> cases = {
        {"template, one line", "Issue: 12,34", "", "", "Issue: %BUGID%", {"12", "34"}},
        {"template, last line wins",
         "fix\nIssue: 5\nIssue: 6,7\r\n",
         "",
         "",
         "Issue: %BUGID%",
         {"6", "7"}},
        {"template, first line when the last does not qualify",
         "Issue: 8\nfix it",
         "",
         "",
         "Issue: %BUGID%",
         {"8"}},
        {"template with a suffix keeps blanks in a piece",
         "Bugs [1, 2,,3]",
         "",
         "",
         "Bugs [%BUGID%]",
         {"1", " 2", "3"}},
        {"template without its mark", "Issue: 12", "", "", "Issue:", {}},
        {"template with nothing between prefix and suffix",
         "Issue: ",
         "",
         "",
         "Issue: %BUGID%",
         {}},
        {"no expression, no template", "Issue: 12", "", "", "", {}},
        {"one expression, one group", "see #12 and #3", "#(\\d+)", "", "", {"12", "3"}},
        {"one expression, two groups: the second group's own place",
         "Issue #12",
         "[Ii]ssues?:? (#(\\d+))",
         "",
         "",
         {"12"}},
        {"one expression, two groups, several matches",
         "issue #4; Issues: #15",
         "[Ii]ssues?:? (#(\\d+))",
         "",
         "",
         {"4", "15"}},
        {"one expression without a group gives nothing", "bug 12", "bug \\d+", "", "", {}},
        {"an empty match ends the search", "12 ab 3", "(\\d*)", "", "", {"12"}},
        {"multi-line: ^ matches after a break", "x\nBug 9", "^Bug (\\d+)", "", "", {"9"}},
        {"case-sensitive", "BUG 1 bug 2", "bug (\\d+)", "", "", {"2"}},
        {"two expressions",
         "Bugs 3, 7",
         "[Bb]ugs? ([0-9]+(, [0-9]+)*)",
         "([0-9]+)",
         "",
         {"3", "7"}},
        {"the second expression stays inside the first's match",
         "Bug 3 and 4; bug 5",
         "[Bb]ug \\d",
         "\\d+",
         "",
         {"3", "5"}},
        {"an invalid first expression", "Bug 3", "(", "", "", {}},
        {"an invalid second expression", "Bug 3", "Bug \\d", "(", "", {}},
        {"bytes of other letters count as bytes",
         "\xc3\xa9t\xc3\xa9 #42",
         "#(\\d+)",
         "",
         "",
         {"42"}},
        {"a stray byte does not stop the search", "\xff #7", "#(\\d+)", "", "", {"7"}},
    };
    // The trace carries the row's name, so a failure shows which scenario broke.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts(c.text, FindIssueRanges(c.text, c.first, c.second, c.messageTemplate)),
                  c.found);
    }
}

TEST(FindIssueRanges, TemplateRangesStandWhereTheNumbersAre) {
    // The last line starts at the text's length without its line ends, less the line's.
    const std::string text = "fix\r\nIssue: 12,34\n\n";
    // Worked numbers: the text is 19 bytes, and dropping the trailing "\n\n" leaves 17. The last
    // line, "Issue: 12,34", is 12 bytes, so it starts at 5. Skipping "Issue: " moves 7 further to
    // 12, which puts 12 at [12,14) and, after the comma, 34 at [15,17).
    EXPECT_EQ(FindIssueRanges(text, "", "", "Issue: %BUGID%"),
              (std::vector<IssueRange>{{12, 14}, {15, 17}}));
}

// A pattern that fails to compile yields false instead of an error.
TEST(ExpressionMatches, CompilesAsTheSearchDoes) {
    EXPECT_TRUE(ExpressionMatches("12,34", "^\\d+(,\\d+)*$"));
    EXPECT_FALSE(ExpressionMatches("x12", "^\\d+$"));
    EXPECT_FALSE(ExpressionMatches("anything", "("));
}

TEST(BugTrackerRules, ReadFromPropertiesWrittenWithAnyLineEnd) {
    // Without bugtraq:message the rules stay off, even when other bugtraq properties are set.
    EXPECT_FALSE(ReadBugTrackerRules({{"bugtraq:label", "Ticket"}}).on);

    // These are the defaults when only the message is given: append and numberOnly on, warnings
    // off, label and url empty.
    const BugTrackerRules plain = ReadBugTrackerRules({{"bugtraq:message", "Issue: %BUGID%"}});
    EXPECT_TRUE(plain.on);
    EXPECT_TRUE(plain.append);
    EXPECT_TRUE(plain.numberOnly);
    EXPECT_FALSE(plain.warnIfNoIssue);
    EXPECT_EQ(plain.label, "");
    EXPECT_EQ(plain.url, "");

    // These values end in "\r\n" or "\n", as property files may, and every value is read without
    // its line end.
    const BugTrackerRules fromFile = ReadBugTrackerRules({
        {"bugtraq:message", "Issue: %BUGID%"},
        {"bugtraq:append", "false\r\n"},
        {"bugtraq:number", "false\n"},
        {"bugtraq:warnifnoissue", "yes\r\n"},
        {"bugtraq:label", "Ticket:\r\n"},
        {"bugtraq:url", "https://tracker/show?id=%BUGID%\r\n"},
        {"bugtraq:logregex", "[Ii]ssues? #\\d+\r\n  \\d+\r\n"},
    });
    EXPECT_FALSE(fromFile.append);
    EXPECT_FALSE(fromFile.numberOnly);
    EXPECT_TRUE(fromFile.warnIfNoIssue);
    EXPECT_EQ(fromFile.label, "Ticket:");
    EXPECT_EQ(fromFile.url, "https://tracker/show?id=%BUGID%");
    // The two-line logregex splits at the line break into the first and second expressions. The
    // second line also loses its leading blanks.
    EXPECT_EQ(fromFile.firstExpression, "[Ii]ssues? #\\d+");
    EXPECT_EQ(fromFile.secondExpression, "\\d+");
    EXPECT_EQ(Texts("Issue #12", FindIssueRanges("Issue #12", fromFile.firstExpression,
                                                 fromFile.secondExpression, "")),
              std::vector<std::string>{"12"});

    // The warn flag is set by "true" and "yes" but not by "on".
    EXPECT_TRUE(ReadBugTrackerRules({{"bugtraq:message", "x"}, {"bugtraq:warnifnoissue", "true"}})
                    .warnIfNoIssue);
    EXPECT_FALSE(ReadBugTrackerRules({{"bugtraq:message", "x"}, {"bugtraq:warnifnoissue", "on"}})
                     .warnIfNoIssue);
    // A one-line logregex fills only the first expression.
    const BugTrackerRules oneExpression =
        ReadBugTrackerRules({{"bugtraq:message", "x"}, {"bugtraq:logregex", "#(\\d+)"}});
    EXPECT_EQ(oneExpression.firstExpression, "#(\\d+)");
    EXPECT_EQ(oneExpression.secondExpression, "");
}

TEST(BugTrackerRules, TheLineIsAddedAfterOrBefore) {
    BugTrackerRules rules = ReadBugTrackerRules({{"bugtraq:message", "Issue: %BUGID%"}});
    // When appending, the message's "\r\n" is dropped, giving "fixmore". The filled template
    // follows on a new line, with a final "\n".
    EXPECT_EQ(AddBugTrackerLine("fix\r\nmore", rules, "12,34"), "fixmore\nIssue: 12,34\n");
    // An empty id still adds the template line, with nothing in place of the mark.
    EXPECT_EQ(AddBugTrackerLine("fix", rules, ""), "fix\nIssue: \n");
    rules.append = false;
    // When prepending, the filled line comes first and the message follows with no trailing line
    // end.
    EXPECT_EQ(AddBugTrackerLine("fix\r\nmore", rules, "12,34"), "Issue: 12,34\nfixmore");
    rules.messageTemplate = "%BUGID% and %BUGID%";
    // An id equal to the mark must leave the template's text unchanged, so the substitution does
    // not feed on its own output.
    EXPECT_EQ(AddBugTrackerLine("m", rules, "%BUGID%"), "%BUGID% and %BUGID%\nm");
    rules.messageTemplate = "no mark";
    // A template without the mark is added as it stands, and the id is lost.
    EXPECT_EQ(AddBugTrackerLine("m", rules, "1"), "no mark\nm");
}

}  // namespace
}  // namespace harbrook::provider
