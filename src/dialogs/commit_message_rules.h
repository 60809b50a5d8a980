#pragma once

// The text rules of the commit message dialog's OK, without controls.

#include <string>
#include <string_view>

namespace harbrook::dialogs::commit_message {

// Whether an issue number restricted to numbers holds only digits, ","
// and blanks.
bool HoldsOnlyIssueDigits(std::string_view issueNumber);

// The issue number as it is handed back: every blank removed, then one
// trailing "," dropped ("12, 34," gives "12,34").
std::string CleanIssueNumber(std::string_view issueNumber);

// The message as it is handed back: white space trimmed at both ends, then
// "\n\r", "\r\n" and "\r" made "\n" (in that order). Everything else, double
// quotes included, stays as typed.
std::string CleanMessage(std::string_view message);

}  // namespace harbrook::dialogs::commit_message
