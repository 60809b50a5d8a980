// The connect dialog's buttons: checking and creating repositories and
// modules (witnessed with the Subversion command line), the local path
// following the module, and the folder pickers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connect_dialog_fixture.h"
#include "dialogs/commit_message_prompt.h"
#include "dialogs/repository_browser_dialog.h"
#include "provider/last_error.h"
#include "resources/commit_message_dialog_template.h"
#include "resources/repository_browser_dialog_template.h"
#include "ui/desktop.h"
#include "ui/message_box.h"
#include "ui/tree_view.h"

namespace harbrook::dialogs::testing {
namespace {

using ButtonsTest = ConnectDialogTest;
using Kind = ui::TranscriptEntry::Kind;

// A local folder path with a trailing "/" is turned into the repository URL when checked. Editing
// the URL afterwards clears the status, and a failed check puts the provider's last error text
// into the status.
TEST_F(ButtonsTest, UrlCheckTellsWhetherTheRepositoryAnswers) {
    CConnectDialog dialog(Provider());
    std::string goodStatus;
    std::string goodUrl;
    std::string badStatus;
    std::string errorText;
    std::string editedStatus;
    EXPECT_EQ(Run(dialog,
                  {// A local folder typed as the URL is its file URL.
                   UserAction::Type(kConnectUrl, RepositoryPath() + "/"),
                   UserAction::Click(kConnectUrlCheck), Read(kConnectUrlStatus, goodStatus),
                   Read(kConnectUrl, goodUrl),
                   UserAction::Type(kConnectUrl, RepositoryUrl() + "/missing"),
                   Read(kConnectUrlStatus, editedStatus), UserAction::Click(kConnectUrlCheck),
                   Read(kConnectUrlStatus, badStatus),
                   UserAction::Custom("error",
                                      [&](ui::Dialog&) { errorText = provider::LastErrorText(); }),
                   UserAction::Cancel()}),
              ui::IDCANCEL);
    EXPECT_EQ(goodStatus, "The SVNURL is OK");
    EXPECT_EQ(goodUrl, RepositoryUrl());
    // This status is read after typing but before the second click, so it shows only the effect of
    // the edit.
    EXPECT_EQ(editedStatus, "") << "editing the URL makes the old answer void";
    EXPECT_FALSE(badStatus.empty());
    // The Custom action reads LastErrorText right after the failed check, while the dialog is
    // still open.
    EXPECT_EQ(badStatus, errorText);
    EXPECT_NE(badStatus, "The SVNURL is OK");

    // The dialog waited under the wait cursor, and was usable again after.
    std::vector<std::string> cursors;
    // Each check switches to the wait cursor and back to the arrow, so two checks give these four
    // entries in this order.
    for (const auto& entry : Shown(Kind::Cursor)) cursors.push_back(entry.text);
    EXPECT_EQ(cursors, (std::vector<std::string>{"wait", "arrow", "wait", "arrow"}));
}

// The beforeBox hook runs before each message box, but records the dialog's enabled state and
// cursor only for the creation question. It starts from the opposite of the expected values, so a
// hook that never ran still fails.
TEST_F(ButtonsTest, CreateMakesALocalRepositoryWhileTheDialogWaits) {
    const std::string fresh = Folder() + "/fresh/repo";
    // The back-end question comes in the middle of the creation.
    bool enabledDuringQuestion = true;
    ui::Cursor cursorDuringQuestion = ui::Cursor::Arrow;
    CConnectDialog dialog(Provider());
    Script().beforeBox = [&](const ui::MessageBoxRequest& request) {
        if (request.text.find("You are about to create") != std::string::npos) {
            enabledDuringQuestion = dialog.IsEnabled();
            cursorDuringQuestion = ui::CursorOver(dialog);
        }
    };
    // The question is answered No, yet the creation still goes ahead, as the status and SvnFinds
    // below show.
    Script().AnswerBox("You are about to create", ui::IDNO);
    std::string status;
    std::string url;
    EXPECT_EQ(Run(dialog,
                  {UserAction::Type(kConnectUrl, fresh), UserAction::Click(kConnectUrlCreate),
                   Read(kConnectUrlStatus, status), Read(kConnectUrl, url), UserAction::Cancel()}),
              ui::IDCANCEL);
    EXPECT_EQ(status, "Repository successfully created");
    // The plain path that was typed comes back as a file URL.
    EXPECT_EQ(url, "file://" + fresh);
    EXPECT_TRUE(SvnFinds("file://" + fresh));
    EXPECT_FALSE(enabledDuringQuestion);
    EXPECT_EQ(cursorDuringQuestion, ui::Cursor::Wait);
    EXPECT_TRUE(Script().Failures().empty());
}

TEST_F(ButtonsTest, CreationFailuresAreToldInABoxAndTheStatus) {
    CConnectDialog dialog(Provider());
    // The same answer covers every box whose text contains "Error creating"; two such boxes are
    // expected.
    Script().AnswerBox("Error creating", ui::IDOK, false, true);
    std::string urlStatus;
    std::string moduleStatus;
    // Creating over the existing repository fails first. The URL is then pointed at a folder that
    // does not exist, so creating the module there fails too.
    EXPECT_EQ(Run(dialog,
                  {UserAction::Type(kConnectUrl, RepositoryUrl()),
                   UserAction::Click(kConnectUrlCreate), Read(kConnectUrlStatus, urlStatus),
                   UserAction::Type(kConnectUrl, "file://" + Folder() + "/nothing"),
                   UserAction::Type(kConnectModule, "app"), UserAction::Click(kConnectModuleCreate),
                   Read(kConnectModuleStatus, moduleStatus), UserAction::Cancel()}),
              ui::IDCANCEL);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u) << ::testing::PrintToString(BoxTexts());
    EXPECT_EQ(boxes[0].text, "Error creating repository:\nLocal repository already exists");
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(urlStatus, "Bad SVNURL");
    // rfind with position 0 returns 0 only when the text starts with the prefix, and the next line
    // requires a reason to follow it.
    EXPECT_EQ(boxes[1].text.rfind("Error creating module:\n", 0), 0u) << boxes[1].text;
    EXPECT_GT(boxes[1].text.size(), std::string("Error creating module:\n").size());
    EXPECT_EQ(moduleStatus, "Bad MODULE");
    // The failed module creation did not create a repository at that path either.
    EXPECT_FALSE(SvnFinds("file://" + Folder() + "/nothing"));
}

// The typed module has backslashes and a leading and trailing separator. The check tidies these
// into "/" separators and corrects only the last part's case: "\Project\SRC\" becomes
// "Project/src".
TEST_F(ButtonsTest, ModuleCheckAnswersInTheRepositorysSpelling) {
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    std::string goodStatus;
    std::string module;
    std::string badStatus;
    std::string errorText;
    EXPECT_EQ(
        Run(dialog,
            {UserAction::Type(kConnectModule, "\\Project\\SRC\\"),
             UserAction::Click(kConnectModuleCheck), Read(kConnectModuleStatus, goodStatus),
             Read(kConnectModule, module), UserAction::Type(kConnectModule, "Project/nothing"),
             UserAction::Click(kConnectModuleCheck), Read(kConnectModuleStatus, badStatus),
             UserAction::Custom("error",
                                [&](ui::Dialog&) { errorText = provider::LastErrorText(); }),
             UserAction::Cancel()}),
        ui::IDCANCEL);
    EXPECT_EQ(goodStatus, "The MODULE is OK");
    // The last part takes the repository's spelling; the rest is as typed, tidied.
    EXPECT_EQ(module, "Project/src");
    EXPECT_EQ(badStatus, errorText);
    EXPECT_NE(badStatus, "The MODULE is OK");
    EXPECT_FALSE(badStatus.empty());
}

TEST_F(ButtonsTest, ModuleCreateMakesTheFolderAndItsParents) {
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    std::string status;
    EXPECT_EQ(Run(dialog, {UserAction::Type(kConnectModule, "/new/deeper/"),
                           UserAction::Click(kConnectModuleCreate),
                           Read(kConnectModuleStatus, status), UserAction::Cancel()}),
              ui::IDCANCEL);
    // The status text is compared exactly as the dialog writes it.
    EXPECT_EQ(status, "Modue successfully created");
    // The leading and trailing "/" are dropped, and both new and new/deeper are created.
    EXPECT_TRUE(SvnFinds(RepositoryUrl() + "/new/deeper"));
}

// Inside an IDE's call on an open project, the new module's log message is
// asked for like any commit's.
TEST_F(ButtonsTest, ModuleCreateTakesItsMessageFromTheCommitMessageDialog) {
    // The module creation runs between BeginOperation and EndOperation on a project checked out
    // from /Project, so its log message comes from the installed prompt. The scripted dialog types
    // the message with leading blanks and a final newline.
    InstallCommitMessagePrompt();
    const std::string project = Folder() + "/wc";
    Svn({"checkout", "-q", RepositoryUrl() + "/Project", project});
    Provider().SetProject(&project, RepositoryUrl() + "/Project");
    Script().OnDialog(
        kCommitMessageDialogId,
        {UserAction::Type(kCommitMessageText, "  Module for \"tools\"\n"), UserAction::Ok()});
    Provider().BeginOperation();
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    std::string status;
    EXPECT_EQ(Run(dialog, {UserAction::Type(kConnectModule, "tools"),
                           UserAction::Click(kConnectModuleCreate),
                           Read(kConnectModuleStatus, status), UserAction::Cancel()}),
              ui::IDCANCEL);
    Provider().EndOperation();
    // The asker installed at the start is cleared once the operation has ended.
    provider::SetCommitMessageAsker(nullptr);
    EXPECT_EQ(status, "Modue successfully created");
    const std::string log = Svn({"log", "--xml", "-l", "1", RepositoryUrl() + "/tools"});
    // The latest log entry of the new folder holds the typed message trimmed of its blanks and
    // newline, with its quotes kept as typed.
    EXPECT_NE(log.find("<msg>Module for \"tools\"</msg>"), std::string::npos) << log;
}

// With allowChangeLocalPath set, the local path is always the base folder plus the module. This
// holds at start, after typing and after choosing from the known list. The folder picker replaces
// only the base: "/elsewhere" + "/trunk/lib".
TEST_F(ButtonsTest, WithTheFlagTheLocalPathFollowsTypedAndChosenModules) {
    SetKnownLists({}, {"trunk/lib", "Other"});
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    dialog.module = "Project";
    dialog.localPath = Folder() + "/work";
    dialog.allowChangeLocalPath = true;
    std::string atStart;
    std::string typed;
    std::string chosen;
    std::string picked;
    Script().AnswerFolder(Folder() + "/elsewhere");
    EXPECT_EQ(Run(dialog,
                  {Read(kConnectLocalPath, atStart), UserAction::Type(kConnectModule, "Other"),
                   Read(kConnectLocalPath, typed), UserAction::Choose(kConnectModule, "trunk/lib"),
                   Read(kConnectLocalPath, chosen), UserAction::Click(kConnectLocalBrowse),
                   Read(kConnectLocalPath, picked), UserAction::Cancel()}),
              ui::IDCANCEL);
    EXPECT_EQ(atStart, Folder() + "/work/Project");
    EXPECT_EQ(typed, Folder() + "/work/Other");
    EXPECT_EQ(chosen, Folder() + "/work/trunk/lib");
    // A picked folder keeps the module as the last part.
    EXPECT_EQ(picked, Folder() + "/elsewhere/trunk/lib");
    const auto folders = Shown(Kind::Folder);
    ASSERT_EQ(folders.size(), 1u);
    // The folder picker is shown once, with this title.
    EXPECT_EQ(folders[0].text, "Select PATH");
}

// "Later" is created after revision 1, so a browser opened at revision 1 lists only Other and
// Project. The two scripts for the browser are used by its two openings in turn: the first looks
// at the tree and presses OK, the second cancels.
TEST_F(ButtonsTest, TheModuleBrowserOpensOnTheModuleAtTheRevisionAndItsChoiceBecomesTheModule) {
    Svn({"mkdir", "-q", "-m", "later", RepositoryUrl() + "/Later"});
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl() + "/";
    dialog.module = "Other";
    dialog.localPath = Folder() + "/work";
    dialog.allowChangeLocalPath = true;
    std::string selected;
    std::vector<std::string> top;
    Script().OnDialog(
        kRepositoryBrowserDialogId,
        {UserAction::Custom("look",
                            [&](ui::Dialog& d) {
                                // The selected item is read as it was when the browser opened,
                                // before any choice is made.
                                const auto& tree = d.Item<ui::TreeView>(kRepositoryBrowserTree);
                                selected = tree.PathOf(tree.GetSelectedItem());
                                for (const ui::TreeItem item : tree.Children(ui::TVI_ROOT)) {
                                    top.push_back(tree.GetItemText(item));
                                }
                            }),
         UserAction::Ok()});
    Script().OnDialog(kRepositoryBrowserDialogId, {UserAction::Cancel()});
    std::string module;
    std::string localPath;
    std::string afterCancel;
    EXPECT_EQ(
        Run(dialog,
            {UserAction::Type(kConnectUserName, "dora"), UserAction::Type(kConnectRevision, "1"),
             UserAction::Type(kConnectModule, "project\\SRC"),
             UserAction::Click(kConnectModuleBrowse), Read(kConnectModule, module),
             Read(kConnectLocalPath, localPath), UserAction::Click(kConnectModuleBrowse),
             Read(kConnectModule, afterCancel), UserAction::Cancel()}),
        ui::IDCANCEL);
    // front() is streamed only when the expectation fails, which is when a failure exists.
    EXPECT_TRUE(Script().Failures().empty()) << Script().Failures().front();
    // The URL's trailing "/" is gone before the browser lists it.
    EXPECT_EQ(selected, "Project/src");
    // Revision 1, before Later/ was made.
    EXPECT_EQ(top, (std::vector<std::string>{"Other", "Project"}));
    // The browser's OK turns the choice into the module, and the local path follows it; the
    // cancelled second opening leaves the module unchanged.
    EXPECT_EQ(module, "Project/src");
    EXPECT_EQ(localPath, Folder() + "/work/Project/src");
    EXPECT_EQ(afterCancel, "Project/src");
    std::string user;
    // The user name typed into the dialog has reached the provider.
    Provider().GetUserName(user);
    EXPECT_EQ(user, "dora");
}

// The picker puts the plain folder path in the URL field; checking it turns the path into the
// repository's URL.
TEST_F(ButtonsTest, APickedFolderBecomesTheUrl) {
    Script().AnswerFolder(RepositoryPath());
    CConnectDialog dialog(Provider());
    std::string picked;
    std::string status;
    std::string url;
    EXPECT_EQ(Run(dialog, {UserAction::Click(kConnectUrlBrowse), Read(kConnectUrl, picked),
                           UserAction::Click(kConnectUrlCheck), Read(kConnectUrlStatus, status),
                           Read(kConnectUrl, url), UserAction::Cancel()}),
              ui::IDCANCEL);
    EXPECT_EQ(picked, RepositoryPath());
    EXPECT_EQ(status, "The SVNURL is OK");
    EXPECT_EQ(url, RepositoryUrl());
    const auto folders = Shown(Kind::Folder);
    ASSERT_EQ(folders.size(), 1u);
    // The URL picker has a title of its own, separate from the local path picker's.
    EXPECT_EQ(folders[0].text, "Select SVNURL");
}

}  // namespace
}  // namespace harbrook::dialogs::testing
