/*
 * Tests two text parsers. User-action lines are checked by a round trip through Describe, and bad
 * lines by their exact error texts. File-filter strings are split into labels and pattern lists,
 * and a default-extension rule decides when an extension is added to a path.
 */
#include "ui/user_action.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/file_filter.h"

namespace harbrook::ui {
namespace {

// Shows the normalising rules: runs of spaces collapse and the line is trimmed. Free text after an
// id is quoted in the description, escapes are kept, and "type 101" alone gives an empty text.
TEST(UserActionWords, ReadBackAsTheActionTheyDescribe) {
    // line as typed -> the line the action describes itself with
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"click 1004", "click 1004"},
        {"  type 101   hello world  ", "type 101 \"hello world\""},
        {"type 101 \"say \\\"hi\\\"\\n\"", "type 101 \"say \\\"hi\\\"\\n\""},
        {"type 101", "type 101 \"\""},
        {"select 1013 2", "select 1013 2"},
        {"choose 1157 Known Modules", "choose 1157 \"Known Modules\""},
        {"tick 1052", "tick 1052"},
        {"untick 1052", "untick 1052"},
        {"dropdown 1013", "dropdown 1013"},
        {"rows 1026 0 2 3", "rows 1026 0 2 3"},
        {"rowtick 1052 1", "rowtick 1052 1"},
        {"rowuntick 1052 0", "rowuntick 1052 0"},
        {"expand 1051 trunk/src", "expand 1051 \"trunk/src\""},
        {"collapse 1051 trunk", "collapse 1051 \"trunk\""},
        {"treeselect 1051 \"my folder/a b\"", "treeselect 1051 \"my folder/a b\""},
        {"treetick 1115 /a/b", "treetick 1115 \"/a/b\""},
        {"treeuntick 1115 /a/b", "treeuntick 1115 \"/a/b\""},
        {"link 1008 12", "link 1008 12"},
        {"page 2", "page 2"},
        {"ok", "ok"},
        {"cancel", "cancel"},
        {"close", "close"},
        {"enter", "enter"},
        {"escape", "escape"},
    };
    for (const auto& [line, described] : cases) {
        std::string error;
        // The error text is only needed when parsing fails, and it is then printed with the
        // failing line.
        const auto action = ParseUserAction(line, &error);
        ASSERT_TRUE(action) << line << ": " << error;
        EXPECT_EQ(action->Describe(), described) << line;
        // Parsed again without an error pointer: the description must itself parse, and describe
        // back to the same line.
        const auto again = ParseUserAction(action->Describe());
        ASSERT_TRUE(again) << described;
        EXPECT_EQ(again->Describe(), described);
        // Comparing the decoded text checks that quoting and escapes such as \" and \n read back
        // to the same characters.
        EXPECT_EQ(again->text, action->text) << line;
    }
}

// Each bad line must fail with exactly this message, which names the action and what it lacked.
TEST(UserActionWords, RefuseWhatIsNotAnAction) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "empty line"},
        {"press 1", "unknown action \"press\""},
        {"click", "click needs a control id"},
        {"click x", "click needs a control id"},
        {"select 1013", "select needs one number"},
        {"select 1013 1 2", "select needs one number"},
        {"rows 1026", "rows needs rows"},
        {"rows 1026 1 x", "rows takes numbers"},
        {"rowtick 1052", "rowtick needs one number"},
        {"rowuntick 1052 0 1", "rowuntick needs one number"},
        {"expand 1051", "expand needs a text"},
        {"type 101 \"open", "unterminated quote"},
        {"ok now", "too many words after ok"},
        {"page", "page needs an index"},
    };
    for (const auto& [line, why] : cases) {
        std::string error;
        EXPECT_FALSE(ParseUserAction(line, &error)) << line;
        EXPECT_EQ(error, why) << line;
    }
}

TEST(FileFilter, PairsOfLabelAndPatternsAndTheDefaultExtension) {
    // Pairs alternate label and patterns, separated by '|', with patterns split on ';'. The
    // trailing "||" adds no third filter, and an empty string yields none.
    const auto filters =
        ParseFileFilter("Executable files (*.exe)|*.exe;*.com|Any file (*.*)|*.*||");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].label, "Executable files (*.exe)");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::string>{"*.exe", "*.com"}));
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.*"}));
    EXPECT_TRUE(ParseFileFilter("").empty());

    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"/opt/tool", "exe", "/opt/tool.exe"},
        {"/opt/tool", ".exe", "/opt/tool.exe"},
        {"/opt/tool.sh", "exe", "/opt/tool.sh"},
        {"/opt.d/tool", "exe", "/opt.d/tool.exe"},
        {"/opt/tool", "*.*", "/opt/tool"},
        {"/opt/tool", "", "/opt/tool"},
        {"/opt/", "exe", "/opt/"},
    };
    // An extension is added only when the last path component has no dot. A leading dot in the
    // extension is not doubled, "*.*" and an empty extension add nothing, and a path ending in '/'
    // is left alone. For example, "/opt.d/tool" still gains ".exe" because its dot is in the
    // folder name.
    for (const auto& [path, extension, expected] : cases) {
        EXPECT_EQ(WithDefaultExtension(path, extension), expected) << path << " + " << extension;
    }
}

}  // namespace
}  // namespace harbrook::ui
