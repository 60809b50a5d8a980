/*
 * Text rules for the commit dialog's OK, working on strings alone: a digits check for issue
 * numbers, their cleaning, and the trimming and line-end normalising of messages.
 */
#include "dialogs/commit_message_rules.h"

namespace harbrook::dialogs::commit_message {
namespace {

constexpr char kBlank = ' ';
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    size_t at = 0;
    // The search resumes after the inserted text, so text produced by a replacement is not matched
    // again.
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

}  // namespace

bool HoldsOnlyIssueDigits(std::string_view issueNumber) {
    for (const char c : issueNumber) {
        // Only the plain space counts as a blank: a tab fails the check.
        if ((c < '0' || c > '9') && c != ',' && c != kBlank) {
            return false;
        }
    }
    return true;
}

std::string CleanIssueNumber(std::string_view issueNumber) {
    std::string cleaned;
    cleaned.reserve(issueNumber.size());
    for (const char c : issueNumber) {
        if (c != kBlank) {
            cleaned += c;
        }
    }
    // Only one trailing comma goes: "1,," gives "1,".
    if (!cleaned.empty() && cleaned.back() == ',') {
        cleaned.pop_back();
    }
    return cleaned;
}

std::string CleanMessage(std::string_view message) {
    const size_t first = message.find_first_not_of(kWhiteSpace);
    // A message of only white space comes back empty.
    if (first == std::string_view::npos) {
        return {};
    }
    std::string cleaned(message.substr(first, message.find_last_not_of(kWhiteSpace) - first + 1));
    // The message goes to the repository as it is: a backslash put before a
    // double quote here would be stored with it.
    ReplaceAll(cleaned, "\n\r", "\n");
    ReplaceAll(cleaned, "\r\n", "\n");
    ReplaceAll(cleaned, "\r", "\n");
    return cleaned;
}

}  // namespace harbrook::dialogs::commit_message
