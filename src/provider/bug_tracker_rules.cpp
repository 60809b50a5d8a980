/*
 * Reads a repository's bugtraq properties into rules for an issue line in commit messages and
 * builds a message carrying that line. Rules are on only when bugtraq:message is set; the other
 * values are read with trailing line ends removed, unset ones as empty strings, and the log
 * expressions are split at the first line feed. AddBugTrackerLine fills the template's marks with
 * the issue number and puts the line after or before the message.
 */
#include "provider/bug_tracker_rules.h"

#include <algorithm>
#include <string_view>

namespace harbrook::provider {
namespace {

constexpr std::string_view kBugIdMark = "%BUGID%";

std::string WithoutTrailingLineEnds(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

// The value of `name` without its trailing line ends, if set.
const std::string* Find(const PropertyMap& properties, const char* name) {
    const auto found = properties.find(name);
    return found == properties.end() ? nullptr : &found->second;
}

// Unset gives an empty string, so checks such as != "false" treat an unset property as not false.
std::string Value(const PropertyMap& properties, const char* name) {
    const std::string* value = Find(properties, name);
    return value == nullptr ? std::string() : WithoutTrailingLineEnds(*value);
}

}  // namespace

BugTrackerRules ReadBugTrackerRules(const PropertyMap& properties) {
    BugTrackerRules rules;
    const std::string* messageTemplate = Find(properties, "bugtraq:message");
    if (messageTemplate == nullptr) {
        return rules;
    }
    rules.on = true;
    // The template keeps its own line ends, unlike values read through Value.
    rules.messageTemplate = *messageTemplate;
    // Only exactly "false" turns appending off; unset or "FALSE" keep it on.
    rules.append = Value(properties, "bugtraq:append") != "false";
    rules.label = Value(properties, "bugtraq:label");
    rules.url = Value(properties, "bugtraq:url");
    // Unset leaves numberOnly at the rules' default.
    if (Find(properties, "bugtraq:number") != nullptr) {
        rules.numberOnly = Value(properties, "bugtraq:number") != "false";
    }
    const std::string warn = Value(properties, "bugtraq:warnifnoissue");
    // Only lowercase "true" or "yes" turn the warning on.
    rules.warnIfNoIssue = warn == "true" || warn == "yes";
    if (Find(properties, "bugtraq:logregex") != nullptr) {
        const std::string expressions = Value(properties, "bugtraq:logregex");
        // Value already removed trailing line ends, so one final line feed creates no second
        // expression: "a\r\nb" gives first "a" and second "b".
        const size_t lineFeed = expressions.find('\n');
        // Written on a system with "\r\n" line ends, the first expression
        // would otherwise demand a carriage return at the end of its match.
        rules.firstExpression = WithoutTrailingLineEnds(expressions.substr(0, lineFeed));
        if (lineFeed != std::string::npos) {
            std::string second = expressions.substr(lineFeed + 1);
            // Leading white space is dropped from the second expression; all white space leaves it
            // empty.
            const size_t text = second.find_first_not_of(" \t\r\n\v\f");
            rules.secondExpression =
                text == std::string::npos ? std::string() : second.substr(text);
        }
    }
    return rules;
}

std::string AddBugTrackerLine(std::string message, const BugTrackerRules& rules,
                              const std::string& issueNumber) {
    // Line ends are removed, not replaced: "fix\nbug" becomes "fixbug".
    std::erase(message, '\n');
    std::erase(message, '\r');
    std::string line = rules.messageTemplate;
    for (size_t mark = line.find(kBugIdMark); mark != std::string::npos;
         mark = line.find(kBugIdMark, mark + issueNumber.size())) {
        line.replace(mark, kBugIdMark.size(), issueNumber);
    }
    // Appending, "Fix" gives "Fix\nIssue 42\n"; otherwise "Issue 42\nFix".
    return rules.append ? message + "\n" + line + "\n" : line + "\n" + message;
}

}  // namespace harbrook::provider
