#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace harbrook::platform {
namespace {

using Args = std::vector<std::string>;

struct SplitCase {
    const char* line;
    Args expected;
};

TEST(SplitCommandLine, FollowsTheRuntimeRules) {
    const SplitCase cases[] = {
        {"", {}},
        {" \t ", {}},
        {"p a b", {"p", "a", "b"}},
        {"  p \t a\tb  ", {"p", "a", "b"}},
        {R"(p "a b" c)", {"p", "a b", "c"}},
        {R"(p a"b c"d)", {"p", "ab cd"}},
        // Backslash runs before a quote: even halves and toggles, odd halves and escapes.
        {R"(p a\"b)", {"p", R"(a"b)"}},
        {R"(p a\\"b c" d)", {"p", R"(a\b c)", "d"}},
        {R"(p a\\\"b)", {"p", R"(a\"b)"}},
        {R"(p a\\\\"b c")", {"p", R"(a\\b c)"}},
        // Backslashes not before a quote are literal, trailing ones too.
        {R"(p a\b\\c)", {"p", R"(a\b\\c)"}},
        {R"(p a\)", {"p", R"(a\)"}},
        {R"(p "a b\\")", {"p", R"(a b\)"}},
        {R"(p "a\")", {"p", R"(a")"}},
        // Two quotes inside a quoted region give one quote and the region goes on.
        {R"(p "a""b c" d)", {"p", R"(a"b c)", "d"}},
        {R"(p """")", {"p", R"(")"}},
        {R"(p """)", {"p", R"(")"}},
        {R"(p a"")", {"p", "a"}},
        // An empty quoted argument is an argument.
        {R"(p "" x)", {"p", "", "x"}},
        {R"(p "")", {"p", ""}},
        {"p a\t\"\"", {"p", "a", ""}},
        // The program name: quoted runs to the next quote without escapes,
        // unquoted to the first blank with quotes kept.
        {R"("C:\Program Files\tool\" a)", {R"(C:\Program Files\tool\)", "a"}},
        {R"("/opt/my tools/diff" "x y")", {"/opt/my tools/diff", "x y"}},
        {R"("prog"next)", {"prog", "next"}},
        {R"(pro"g a" b)", {R"(pro"g)", "a b"}},
        {R"("" a)", {"", "a"}},
        {R"("unterminated program)", {"unterminated program"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCommandLine(c.line), c.expected) << "line: [" << c.line << "]";
    }
}

TEST(JoinCommandLine, RoundTripsAwkwardArguments) {
    const Args awkward = {
        "",
        " ",
        "plain",
        "a b",
        R"(a"b)",
        R"(a\)",
        R"(a\\)",
        R"(a\")",
        R"(\")",
        R"(")",
        R"("")",
        R"(\)",
        "a b\\",
        R"(\\srv\s\)",
        "tab\there",
        "line\nend",
        R"(a\\\"b c)",
        R"(x\\"y)",
        "$HOME",
        "; $(x) |",
        "*",
        "`id`",
        "&& >out",
        R"(%first)",
        "trail ",
        " lead",
        R"(mid\"quote)",
        "\\\\\\",
        "\"a b\" \"c d\"",
        "q\"\"q",
    };
    const Args programs = {
        "/usr/bin/tool", "/path with blanks/tool", "", R"(C:\dir\)", R"(odd"name)", "tab\tname"};
    for (const auto& program : programs) {
        Args arguments = {program};
        arguments.insert(arguments.end(), awkward.begin(), awkward.end());
        const std::string line = JoinCommandLine(arguments);
        EXPECT_EQ(SplitCommandLine(line), arguments) << "line: [" << line << "]";
    }
    for (const auto& argument : awkward) {
        const std::string line = "p " + QuoteArgument(argument);
        EXPECT_EQ(SplitCommandLine(line), (Args{"p", argument})) << "line: [" << line << "]";
    }
}

TEST(QuoteArgument, LeavesSimpleArgumentsAlone) {
    EXPECT_EQ(QuoteArgument("simple"), "simple");
    EXPECT_EQ(QuoteArgument(R"(C:\dir\)"), R"(C:\dir\)");
    EXPECT_EQ(QuoteArgument(""), R"("")");
    EXPECT_EQ(QuoteArgument(R"(a b\)"), R"("a b\\")");
    EXPECT_EQ(JoinCommandLine({"/p q/r", "x"}), R"("/p q/r" x)");
}

}  // namespace
}  // namespace harbrook::platform
