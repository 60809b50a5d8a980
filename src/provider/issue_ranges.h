#pragma once

// Issue numbers inside a log message, found by a repository's bug-tracker
// rules: the commit message dialog underlines them while the user types and
// the history dialog turns them into links.

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::provider {

// A run of bytes of the examined text, end exclusive.
struct IssueRange {
    size_t start = 0;
    size_t end = 0;
    bool operator==(const IssueRange&) const = default;
};

// The ranges of issue numbers in `text`, in the order found. With
// `firstExpression`: the ranges it (and `secondExpression` inside each of
// its matches) finds; without it: the numbers between the prefix and the
// suffix of `messageTemplate` ("... %BUGID% ...") on the text's last line,
// else its first. Expressions are case-sensitive, multi-line, and run with
// a match limit; an invalid one ends the search with what was found so far.
std::vector<IssueRange> FindIssueRanges(std::string_view text, const std::string& firstExpression,
                                        const std::string& secondExpression,
                                        const std::string& messageTemplate);

// Whether `expression`, compiled as FindIssueRanges compiles it, matches
// somewhere in `text`. An invalid expression matches nothing.
bool ExpressionMatches(std::string_view text, const std::string& expression);

}  // namespace harbrook::provider
