// Tool command lines from templates: split first, then replaced, so every
// file name is one argument whatever it holds.

#include "tools/command_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrook::tools {
namespace {

using Arguments = std::vector<std::string>;

// Checks that ExpandArguments and ExpandCommand split the template into words first and only then
// replace placeholders inside each word. A value's blanks, quotes or shell characters therefore
// never split or join arguments, and a value is never scanned again for placeholders. Other tests
// cover the longest-name rule, case-sensitive names and how empty values and empty arguments are
// treated.
TEST(CommandTemplate, EachPathStaysOneArgument) {
    struct Case {
        const char* name;
        std::string templateText;
        std::string first;
        Arguments expected;
    };
    const std::string second = "/wc/src/main.c";
    // Quotes in the template only group text while it is split. "\"%first\" x %first" with /tmp/a
    // b gives three arguments, and the bare copy stays whole too, because replacement happens
    // after the split.
    const std::vector<Case> cases = {
        {"plain", "%first %second", "/tmp/a/HEAD_main.c", {"/tmp/a/HEAD_main.c", second}},
        {"prefixed", "/base:%first /mine:%second", "/tmp/a", {"/base:/tmp/a", "/mine:" + second}},
        {"quoted once, then bare",
         "\"%first\" x %first",
         "/tmp/a b",
         {"/tmp/a b", "x", "/tmp/a b"}},
        {"a blank", "%first %second", "/tmp/my file.c", {"/tmp/my file.c", second}},
        {"quotes", "%first", "/tmp/say \"hi\" 'there'.c", {"/tmp/say \"hi\" 'there'.c"}},
        {"shell text", "%first", "/tmp/$(rm -rf x);echo", {"/tmp/$(rm -rf x);echo"}},
        {"a placeholder in the value is not replaced again",
         "%first",
         "/tmp/%second",
         {"/tmp/%second"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpandArguments(c.templateText, {{"%first", c.first}, {"%second", second}}),
                  c.expected);
    }
}

TEST(CommandTemplate, TheLongestNameWinsAndCaseMatters) {
    const std::vector<Placeholder> placeholders = {
        {"%first", "/tmp/f"}, {"%first_rev", "HEAD"}, {"%1", "/tmp/f"}, {"%Path", "/wc"}};
    // %first_rev is taken before its prefix %first, which gives HEAD:/tmp/f. %PATH is left as
    // typed because only %Path is defined.
    EXPECT_EQ(ExpandArguments("%first_rev:%first %1 %PATH %Path", placeholders),
              (Arguments{"HEAD:/tmp/f", "/tmp/f", "%PATH", "/wc"}));
}

TEST(CommandTemplate, AnEmptyValueDropsItsWordButAWrittenEmptyArgumentStays) {
    // A word that expands to nothing is dropped, but the written "" stays as one empty argument.
    EXPECT_EQ(ExpandArguments("a %first_rev \"\" b", {{"%first_rev", ""}}),
              (Arguments{"a", "", "b"}));
}

TEST(CommandTemplate, AWholeCommandKeepsItsProgram) {
    // The quoted program path with a blank stays the first argument, and the values with blanks
    // each stay one argument.
    EXPECT_EQ(ExpandCommand("\"/opt/my tools/merge\" -o %merged %theirs",
                            {{"%merged", "/wc/a b.c"}, {"%theirs", "/wc/a b.c.r7"}}),
              (Arguments{"/opt/my tools/merge", "-o", "/wc/a b.c", "/wc/a b.c.r7"}));
}

}  // namespace
}  // namespace harbrook::tools
