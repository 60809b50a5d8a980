#pragma once

// The bug-tracker rules a repository carries as folder properties
// ("bugtraq:message" and its companions), and the line they add to a log
// message.

#include <string>

#include "provider/provider_types.h"

namespace harbrook::provider {

struct BugTrackerRules {
    bool on = false;  // "bugtraq:message" was found
    std::string messageTemplate;
    bool append = true;
    std::string label;
    bool numberOnly = true;
    bool warnIfNoIssue = false;
    std::string firstExpression;
    std::string secondExpression;
    std::string url;  // the tracker's address for an issue, "%BUGID%" for its number
};

// The rules of one folder's properties; off without "bugtraq:message".
// Values set from a file carry its line end, so a trailing CR/LF does not
// count when a value is compared or split.
BugTrackerRules ReadBugTrackerRules(const PropertyMap& properties);

// `message` made one line, with the template's line (every "%BUGID%"
// replaced by `issueNumber`) after it or before it.
std::string AddBugTrackerLine(std::string message, const BugTrackerRules& rules,
                              const std::string& issueNumber);

}  // namespace harbrook::provider
