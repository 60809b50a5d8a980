// The text rules of the commit message dialog's OK.

#include "dialogs/commit_message_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrook::dialogs::commit_message {
namespace {

struct TextCase {
    std::string in;
    std::string out;
};

TEST(CommitMessageRulesTest, TheMessageIsTrimmedWithOneKindOfLineEnd) {
    const std::vector<TextCase> cases = {
        {"  Fix it \t\r\n", "Fix it"},
        {" \t\r\n\f\v", ""},
        // The repository gets the message as written: quotes and backslashes
        // stay as they are.
        {"Fix \"x\" and C:\\dir\\\"y\"", "Fix \"x\" and C:\\dir\\\"y\""},
        {"a\n\rb", "a\nb"},
        {"a\r\nb", "a\nb"},
        {"a\rb", "a\nb"},
        // "\n\r" goes first: the "\r" left after it is a line end of its own.
        {"a\r\n\rb", "a\nb"},
        {"a\n\r\nb", "a\n\nb"},
        {"one\n\ntwo", "one\n\ntwo"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(CleanMessage(c.in), c.out) << "in: " << c.in;
    }
}

TEST(CommitMessageRulesTest, TheIssueNumberLosesBlanksAndOneLastComma) {
    const std::vector<TextCase> cases = {
        {"12, 34,", "12,34"}, {" 12 ", "12"}, {"12,,", "12,"},
        {" , ", ""},          {"", ""},       {"PRJ 12", "PRJ12"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(CleanIssueNumber(c.in), c.out) << "in: " << c.in;
    }
}

TEST(CommitMessageRulesTest, AnIssueNumberOfNumbersHoldsDigitsCommasAndBlanks) {
    for (const std::string accepted : {"", "12", "12, 34,", " , "}) {
        EXPECT_TRUE(HoldsOnlyIssueDigits(accepted)) << accepted;
    }
    for (const std::string refused : {"x12", "12;34", "-1", "1.5", "12\t"}) {
        EXPECT_FALSE(HoldsOnlyIssueDigits(refused)) << refused;
    }
}

}  // namespace
}  // namespace harbrook::dialogs::commit_message
