// The unified root and the tags or branches module chosen against a real
// repository, with `svn` as the witness of what was made.
#include "dialogs/module_dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "provider/provider_fixture.h"
#include "resources/module_dialog_templates.h"
#include "resources/repository_browser_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/scripted_host.h"
#include "ui/tree_view.h"
#include "ui/user_action.h"

namespace harbrook::dialogs {
namespace {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;
using ui::UserAction;
using namespace harbrook::resources;

// Repository content: proj/trunk/src/main.cpp, other/.
class ModuleDialogsTest : public provider::testing::ConnectedProviderTest {
  protected:
    void SetUp() override {
        ConnectedProviderTest::SetUp();
        // Each ASSERT in SetUp stops the fixture early when the repository cannot be built.
        const auto made = RunProgram({"svnadmin", "create", RepositoryPath()});
        ASSERT_EQ(made.exitCode, 0) << made.err;
        const std::string import = Folder() + "/import";
        // CreateFolders also makes the missing parent folders of the import tree.
        ASSERT_TRUE(infra::PathParts(import + "/proj/trunk/src").CreateFolders());
        ASSERT_TRUE(infra::PathParts(import + "/other").CreateFolders());
        WriteFile(import + "/proj/trunk/src/main.cpp", "int main() {}\n");
        // Importing the tree into the root URL gives the repository the content described above
        // the class.
        Svn({"import", "-q", "-m", "initial", import, RootUrl()});
        // The provider starts only once the repository exists.
        StartProvider();
    }

    std::string RepositoryPath() const { return Folder() + "/repo"; }
    std::string RootUrl() const { return "file://" + RepositoryPath(); }

    // A step that copies the module's edit out while the dialog is up.
    static UserAction ReadModule(std::string& into) {
        // Copies the edit's text at that point in the script, so it shows what the dialog itself
        // wrote there after a warning or a browse.
        return UserAction::Custom(
            "read module", [&into](ui::Dialog& dialog) { into = dialog.GetItemText(kModuleEdit); });
    }

    // One "caption: text" string per message box shown, in the order they appeared.
    std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const auto& box : Boxes()) texts.push_back(box.caption + ": " + box.text);
        return texts;
    }

    // Requires both that no scripted step failed and that every step and box answer was used. The
    // text after << is evaluated only when the check fails.
    void ExpectScriptUsed() {
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        EXPECT_TRUE(Host().Unused().empty()) << Host().Unused().front();
    }

    // svn ls prints one direct child per line, with a trailing slash on folders.
    std::string ProjectListing() { return Svn({"ls", RootUrl() + "/proj"}); }
};

// "proj/missing" does not exist, so OK shows the warning and the dialog stays open. Then
// "proj/trunk" is accepted and returned as "/proj/trunk".
TEST_F(ModuleDialogsTest, RootModuleStaysUntilTheModuleExistsAndGetsItsLeadingSlash) {
    Host().AnswerBox("Specified MODULE is invalid!", ui::IDOK);
    std::string shownAfterWarning;
    Host().OnDialog(kRootModuleDialogId,
                    {UserAction::Type(kModuleEdit, "proj/missing"), UserAction::Ok(),
                     ReadModule(shownAfterWarning), UserAction::Type(kModuleEdit, "proj/trunk"),
                     UserAction::Ok()});
    EXPECT_EQ(ChooseRootModule(Provider(), RootUrl(), "/proj", 0), "/proj/trunk");
    ExpectScriptUsed();
    // The module shown after the warning has the leading slash added, even though it was refused.
    EXPECT_EQ(shownAfterWarning, "/proj/missing");
    const auto boxes = Boxes();
    // Only the warning was shown; accepting an existing module shows no box.
    ASSERT_EQ(boxes.size(), 1u);
    // The reason follows on its own line.
    const std::string warning = "Specified MODULE is invalid!\n";
    EXPECT_EQ(boxes[0].text.substr(0, warning.size()), warning);
    EXPECT_GT(boxes[0].text.size(), warning.size());
    // Masking the flags keeps only the icon bits, so the test checks the icon alone.
    EXPECT_EQ(boxes[0].flags & ui::MB_ICONMASK, ui::MB_ICONWARNING);

    // Cancel gives nothing, whatever was typed.
    Host().OnDialog(kRootModuleDialogId,
                    {UserAction::Type(kModuleEdit, "other"), UserAction::Cancel()});
    // Cancel gives nullopt, whatever was typed.
    EXPECT_EQ(ChooseRootModule(Provider(), RootUrl(), "/proj", 0), std::nullopt);
}

// The browser opens with the current module "/proj/trunk/src" selected, shown as a tree path
// without the leading slash. Picking "other" writes "/other" into the edit.
TEST_F(ModuleDialogsTest, BrowsingOpensOnTheModuleAndTheChoiceBecomesTheModule) {
    std::string openedOn;
    Host().OnDialog(kRepositoryBrowserDialogId,
                    {UserAction::Custom("look",
                                        [&](ui::Dialog& browser) {
                                            const auto& tree =
                                                browser.Item<ui::TreeView>(kRepositoryBrowserTree);
                                            openedOn = tree.PathOf(tree.GetSelectedItem());
                                        }),
                     UserAction::TreeSelect(kRepositoryBrowserTree, "other"), UserAction::Ok()});
    std::string chosen;
    Host().OnDialog(kRootModuleDialogId,
                    {UserAction::Click(kModuleBrowse), ReadModule(chosen), UserAction::Ok()});
    // The module passed in decides where the browser opens. The value returned is what the browse
    // left in the edit.
    EXPECT_EQ(ChooseRootModule(Provider(), RootUrl(), "/proj/trunk/src", 0), "/other");
    ExpectScriptUsed();
    EXPECT_EQ(openedOn, "proj/trunk/src");
    EXPECT_EQ(chosen, "/other");
    EXPECT_TRUE(Boxes().empty());
}

// The tags flag chooses both the dialog caption and the wording of the warning.
TEST_F(ModuleDialogsTest, DefaultModuleEqualToTheRootModuleIsRefused) {
    const struct {
        bool tags;
        const char* caption;
        const char* warning;
    } cases[] = {
        {true, "Please specify MODULE for tags",
         "Tags MODULE should differ from Unified root MODULE."},
        {false, "Please specify MODULE for branches",
         "Branches MODULE should differ from Unified root MODULE."},
    };
    for (const auto& c : cases) {
        Host().AnswerBox(c.warning, ui::IDOK);
        std::string caption;
        // A default module equal to the root module "/proj/trunk" is refused with a warning. The
        // script then has to cancel, so the result is nullopt.
        Host().OnDialog(
            kDefaultModuleDialogId,
            {UserAction::Custom("caption", [&](ui::Dialog& dialog) { caption = dialog.Text(); }),
             UserAction::Type(kModuleEdit, "proj/trunk"), UserAction::Ok(), UserAction::Cancel()});
        EXPECT_EQ(
            ChooseDefaultModule(Provider(), RootUrl(), "/proj/trunk", "/proj/tags", c.tags, 0),
            std::nullopt);
        EXPECT_EQ(caption, c.caption);
    }
    ExpectScriptUsed();
    // Both warnings carry the caption "Warning", one per case, in case order.
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{
                              "Warning: Tags MODULE should differ from Unified root MODULE.",
                              "Warning: Branches MODULE should differ from Unified root MODULE."}));
}

// The first round answers No, so nothing is created and the dialog stays until Cancel. The second
// round answers Yes, so proj/tags and proj/tags/releases are both created.
TEST_F(ModuleDialogsTest, AMissingDefaultModuleIsCreatedOnlyWhenTheUserSaysYes) {
    // No: nothing is made and the dialog stays.
    Host().AnswerBox("Do you want to create this MODULE?", ui::IDNO);
    Host().OnDialog(kDefaultModuleDialogId, {UserAction::Type(kModuleEdit, "proj/branches"),
                                             UserAction::Ok(), UserAction::Cancel()});
    EXPECT_EQ(ChooseDefaultModule(Provider(), RootUrl(), "/proj/trunk", "", false, 0),
              std::nullopt);
    // Only trunk is listed, so the No answer created nothing.
    EXPECT_EQ(ProjectListing(), "trunk/\n");

    // Yes: made below the root, with two levels where one was missing.
    Host().AnswerBox("Do you want to create this MODULE?", ui::IDYES);
    Host().AnswerBox("MODULE successfully created.", ui::IDOK);
    // The root module passed is "/proj/trunk", while the new module is created under proj, which
    // is below the repository root.
    Host().OnDialog(kDefaultModuleDialogId,
                    {UserAction::Type(kModuleEdit, "proj/tags/releases"), UserAction::Ok()});
    EXPECT_EQ(ChooseDefaultModule(Provider(), RootUrl(), "/proj/trunk", "", true, 0),
              "/proj/tags/releases");
    ExpectScriptUsed();
    EXPECT_EQ(ProjectListing(), "tags/\ntrunk/\n");
    EXPECT_EQ(Svn({"ls", RootUrl() + "/proj/tags"}), "releases/\n");
    const auto boxes = Boxes();
    // Box 0 is the question from the No round, box 1 the question from the Yes round, and box 2
    // the success notice.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1].caption, "Question");
    EXPECT_EQ(boxes[1].text, "Specified MODULE is invalid! Do you want to create this MODULE?");
    EXPECT_EQ(boxes[2].caption, "Info");
    EXPECT_EQ(boxes[2].text, "MODULE successfully created.");
}

TEST_F(ModuleDialogsTest, AnEmptyOrUncreatableDefaultModuleWarnsAndAnExistingOneCloses) {
    // The repository refuses every commit.
    const std::string hook = RepositoryPath() + "/hooks/pre-commit";
    // The hook writes to stderr and exits 1, so the repository refuses every commit.
    WriteFile(hook, "#!/bin/sh\necho 'commits are closed' >&2\nexit 1\n");
    // The mode makes the hook executable, so svn runs it instead of skipping it.
    ASSERT_EQ(chmod(hook.c_str(), 0755), 0);

    Host().AnswerBox("Specified MODULE is invalid!", ui::IDOK);
    Host().AnswerBox("Do you want to create this MODULE?", ui::IDYES);
    Host().AnswerBox("Error creating MODULE", ui::IDOK);
    // An empty module shows only the invalid warning. "proj/tags" is missing, so the user is asked
    // and says Yes, but creation then fails. "other" exists, so the dialog closes without a box.
    Host().OnDialog(kDefaultModuleDialogId,
                    {UserAction::Type(kModuleEdit, ""), UserAction::Ok(),
                     UserAction::Type(kModuleEdit, "proj/tags"), UserAction::Ok(),
                     UserAction::Type(kModuleEdit, "other"), UserAction::Ok()});
    EXPECT_EQ(ChooseDefaultModule(Provider(), RootUrl(), "/proj/trunk", "", true, 0), "/other");
    ExpectScriptUsed();
    const auto boxes = Boxes();
    // Three boxes: the invalid warning, the create question, and the creation error.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Specified MODULE is invalid!");
    const std::string failed = "Error creating MODULE:\n";
    EXPECT_EQ(boxes[2].text.substr(0, failed.size()), failed);
    // The error box includes the hook's stderr text.
    EXPECT_NE(boxes[2].text.find("commits are closed"), std::string::npos) << boxes[2].text;
    // The failed creation leaves the project unchanged.
    EXPECT_EQ(ProjectListing(), "trunk/\n");
}

}  // namespace
}  // namespace harbrook::dialogs
