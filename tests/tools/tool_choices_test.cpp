// The tool choice lists with and without the merge program installed, what
// its entry fills in, and the GUI command proposed from its installation.

#include "tools/tool_choices.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/registry_store.h"
#include "platform/test_files.h"
#include "tools/command_template.h"
#include "tools/tool_kinds.h"

namespace harbrook::tools {
namespace {

// The registry key under which the cases store TMergePath and ProcPath as LocalMachine values.
constexpr char kKey[] = "SOFTWARE\\TortoiseSVN";

class ToolChoices : public ::testing::Test {
  protected:
    // Runs before each test, so the variable names a file inside this test's fresh folder before
    // any registry call below.
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        setenv("HARBROOK_MACHINE_REG", (folder_.Path() + "/machine.reg").c_str(), 1);
    }

    // Writes only when a value is given; nullopt leaves the value absent, which lets the cases
    // tell a missing value from an empty one.
    static void Store(const char* name, const std::optional<std::string>& value) {
        if (value) {
            ASSERT_TRUE(platform::RegSetText(platform::Hive::LocalMachine, kKey, name, *value));
        }
    }

  private:
    platform::testing::TestFolder folder_;
};

// The labels in list order, so whole lists compare in one check.
std::vector<std::string> Texts(const std::vector<ToolChoice>& choices) {
    std::vector<std::string> texts;
    for (const auto& choice : choices) {
        texts.push_back(choice.text);
    }
    return texts;
}

TEST_F(ToolChoices, TheMergeProgramIsOfferedOnlyWhenInstalled) {
    struct Case {
        const char* name;
        bool makeKey;
        std::optional<std::string> merge;
        std::optional<std::string> gui;
        MergeProgramInstall expected;
    };
    // Only a non-empty TMergePath counts as installed. ProcPath alone fills guiProgram but adds no
    // list entry, and empty strings read the same as absent values.
    const std::vector<Case> cases = {
        {"no key", false, std::nullopt, std::nullopt, {"", ""}},
        {"key without values", true, std::nullopt, std::nullopt, {"", ""}},
        {"empty values", true, "", "", {"", ""}},
        {"GUI program only", true, std::nullopt, "/opt/m/proc", {"", "/opt/m/proc"}},
        {"both", true, "/opt/m/merge", "/opt/m/proc", {"/opt/m/merge", "/opt/m/proc"}},
    };
    const std::vector<std::string> without = {"SVN conflict editor ( built-in )",
                                              "External merge/compare tool"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole key is deleted first, so values stored by an earlier case do not carry over.
        platform::RegDeleteTree(platform::Hive::LocalMachine, kKey);
        if (c.makeKey) {
            ASSERT_TRUE(platform::RegCreateKey(platform::Hive::LocalMachine, kKey));
        }
        Store("TMergePath", c.merge);
        Store("ProcPath", c.gui);
        const MergeProgramInstall install = FindMergeProgram();
        EXPECT_EQ(install.mergeProgram, c.expected.mergeProgram);
        EXPECT_EQ(install.guiProgram, c.expected.guiProgram);

        std::vector<std::string> expected = without;
        if (!c.expected.mergeProgram.empty()) {
            expected.push_back("TortoiseSVN merge/compare tool");
        }
        const std::vector<ToolChoice> choices = CompareToolChoices(install);
        EXPECT_EQ(Texts(choices), expected);
        ASSERT_GE(choices.size(), 2u);
        EXPECT_EQ(choices[0].kind, kBuiltInTool);
        EXPECT_EQ(choices[1].kind, kExternalTool);
        // Of the three entries, only the third fills in the merge program.
        EXPECT_FALSE(choices[0].fillsMergeProgram || choices[1].fillsMergeProgram);
        if (choices.size() == 3) {
            // Not a kind of its own: it selects the outside tool.
            EXPECT_EQ(choices[2].kind, kExternalTool);
            EXPECT_TRUE(choices[2].fillsMergeProgram);
        }
    }
}

// The view list takes no install and has the same two entries whether or not the merge program is
// present.
TEST_F(ToolChoices, TheViewListHasTheBuiltInToolAndAnOutsideViewer) {
    const std::vector<ToolChoice> choices = ViewToolChoices();
    EXPECT_EQ(Texts(choices),
              (std::vector<std::string>{"SVN conflict editor ( built-in )", "External viewer"}));
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].kind, kBuiltInTool);
    EXPECT_EQ(choices[1].kind, kExternalTool);
}

TEST_F(ToolChoices, TheMergeProgramsEntryFillsItsOwnSyntax) {
    // Only mergeProgram is used. The templates use that program's own switches with %
    // placeholders; in the three-file form %ancestor goes to "/theirs:".
    const MergeProgramFill fill = FillForMergeProgram({"/opt/m/merge", "/opt/m/proc"});
    EXPECT_EQ(fill.program, "/opt/m/merge");
    EXPECT_EQ(fill.twoFiles, "/base:%first /mine:%second");
    EXPECT_EQ(fill.threeFiles, "/base:%first /mine:%second /theirs:%ancestor");
    EXPECT_EQ(fill.conflict, "/theirs:%theirs /mine:%mine /base:%base /merged:%merged");
}

TEST_F(ToolChoices, TheGuiCommandIsProposedOnlyWhileNoneIsStored) {
    struct Case {
        const char* name;
        std::string stored;
        std::string gui;
        std::string expected;
    };
    // A proposal is made only while the stored command is empty and a GUI program is known; a
    // program path containing a blank is quoted.
    const std::vector<Case> cases = {
        {"proposed", "", "/opt/m/proc", "/opt/m/proc /command:repobrowser /path:%URL"},
        {"a blank in the program", "", "/opt/my m/proc",
         "\"/opt/my m/proc\" /command:repobrowser /path:%URL"},
        {"one is stored", "/usr/bin/gui %URL", "/opt/m/proc", ""},
        {"no GUI program", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string proposal = ProposedGuiCommand(c.stored, {"/opt/m/merge", c.gui});
        EXPECT_EQ(proposal, c.expected);
        if (!proposal.empty()) {
            // Started as split: the program stays whole, the URL one argument.
            EXPECT_EQ(
                ExpandCommand(proposal, {{"%URL", "svn://h/r p"}}),
                (std::vector<std::string>{c.gui, "/command:repobrowser", "/path:svn://h/r p"}));
        }
    }
}

}  // namespace
}  // namespace harbrook::tools
