#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::platform {

// Command lines are built as one text (tool templates with placeholders) and
// split the way the Windows C runtime splits them, so that a template written
// for that world quotes its arguments the same way here.
//
// The first argument is the program and follows the simpler program-name
// rule: when it starts with a double quote it runs to the next double quote
// (no escapes, blanks literal) and the next argument starts right after that
// quote; otherwise it runs to the first blank or tab, quotes included.
// Leading blanks and tabs before the program are skipped.
//
// Every later argument follows the runtime rules: blanks and tabs separate; a
// double quote starts or ends a quoted region in which blanks are literal;
// 2n backslashes before a quote give n backslashes and the quote toggles
// quoting; 2n+1 backslashes before a quote give n backslashes and a literal
// quote; other backslashes are literal; inside a quoted region two double
// quotes in a row give one literal quote and the region goes on.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Quotes one argument (not the program) so that SplitCommandLine gives it back
// unchanged. Arguments without blanks, tabs, line breaks or quotes, and not
// empty, are returned as they are.
std::string QuoteArgument(std::string_view argument);

// Joins a program and its arguments into a command line that SplitCommandLine
// turns back into the same list. The program is quoted when it is empty or
// holds a blank or tab; a program name that holds a double quote together with
// a blank, or that starts with a double quote, cannot be written under the
// program-name rule and does not come back unchanged.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

}  // namespace harbrook::platform
