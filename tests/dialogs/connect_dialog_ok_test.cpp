// OK of the connect dialog: it ends only for a URL and module that answer,
// after the binding and folder questions, with the choice first in the known
// lists.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "connect_dialog_fixture.h"
#include "ui/message_box.h"

namespace harbrook::dialogs::testing {
namespace {

using OkTest = ConnectDialogTest;

constexpr char kNotValid[] = "Repository or module is not valid.";

std::vector<std::string> ConnectLogLines(const provider::testing::DebugLogTail& tail) {
    std::vector<std::string> lines;
    for (const auto& line : tail.Lines()) {
        if (line.rfind("CVSConnect:", 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST_F(OkTest, AMissingModuleKeepsTheDialogOpenUntilItIsCreated) {
    const std::vector<std::string> roots{"svn://other/repo"};
    const std::vector<std::string> modules{"app"};
    SetKnownLists(roots, modules);
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    dialog.module = "Project/app";
    dialog.localPath = Folder();
    std::vector<std::string> rootsAfterFailure;
    Script().AnswerBox(kNotValid, ui::IDOK);
    EXPECT_EQ(Run(dialog, {UserAction::Ok(),
                           UserAction::Custom(
                               "lists", [&](ui::Dialog&) { rootsAfterFailure = KnownRoots(); }),
                           UserAction::Click(kConnectModuleCreate), UserAction::Ok()}),
              ui::IDOK);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Error");
    EXPECT_EQ(rootsAfterFailure, roots) << "nothing is stored before OK succeeds";
    EXPECT_TRUE(SvnFinds(RepositoryUrl() + "/Project/app"));
    EXPECT_EQ(dialog.url, RepositoryUrl());
    EXPECT_EQ(dialog.module, "Project/app");
}

TEST_F(OkTest, TheChoiceMovesToTheFrontOfTheKnownLists) {
    SetKnownLists({"svn://a/repo", RepositoryUrl(), "svn://b/repo"}, {"x", "Project", "y"});
    CConnectDialog dialog(Provider());
    dialog.localPath = Folder();
    // Typed as a folder with a trailing slash and in another letter case:
    // the tidy URL and the repository's spelling are what is kept.
    EXPECT_EQ(Run(dialog, {UserAction::Type(kConnectUrl, RepositoryPath() + "/"),
                           UserAction::Type(kConnectModule, "project"), UserAction::Ok()}),
              ui::IDOK);
    EXPECT_EQ(KnownRoots(),
              (std::vector<std::string>{RepositoryUrl(), "svn://a/repo", "svn://b/repo"}));
    EXPECT_EQ(KnownModules(), (std::vector<std::string>{"Project", "x", "y"}));
}

TEST_F(OkTest, ConfirmedChoiceIsHandedBackWithUserAndRevision) {
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    dialog.localPath = Folder();
    DebugLogTail tail;
    EXPECT_EQ(Run(dialog, {UserAction::Type(kConnectModule, "Project/SRC"),
                           UserAction::Type(kConnectUserName, "alice"),
                           UserAction::Type(kConnectRevision, "12"), UserAction::Ok()}),
              ui::IDOK);
    EXPECT_EQ(dialog.url, RepositoryUrl());
    EXPECT_EQ(dialog.module, "Project/src");
    EXPECT_EQ(dialog.localPath, Folder());
    EXPECT_EQ(dialog.options.revision, "12");
    std::string user;
    ASSERT_TRUE(Provider().GetUserName(user));
    EXPECT_EQ(user, "alice");
    EXPECT_EQ(KnownModules(), (std::vector<std::string>{"Project/src"}));
    EXPECT_EQ(
        ConnectLogLines(tail),
        (std::vector<std::string>{
            "CVSConnect: Ok pressed", "CVSConnect: valid module, can continue",
            "CVSConnect: Settings preprocessed", "CVSConnect: Settings saved",
            "CVSConnect: Checking local folder", "CVSConnect: all ok, returning CDialog::OnOK()"}));
    EXPECT_TRUE(Boxes().empty());
}

// A typo in the revision would land in the IDE's project file and fail every
// later open: OK stays until it is HEAD or a number, which it then hands back
// in one spelling.
TEST_F(OkTest, ATypedRevisionIsCheckedBeforeAnythingElse) {
    Script().AnswerBox("The revision must be HEAD or a revision number.", ui::IDOK);
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    dialog.module = "Project";
    dialog.localPath = Folder();
    EXPECT_EQ(Run(dialog, {UserAction::Type(kConnectRevision, "12x"), UserAction::Ok(),
                           UserAction::Type(kConnectRevision, " head "), UserAction::Ok()}),
              ui::IDOK);
    EXPECT_EQ(BoxTexts(),
              std::vector<std::string>{"The revision must be HEAD or a revision number."});
    EXPECT_EQ(dialog.options.revision, "HEAD");
}

TEST_F(OkTest, AMissingLocalFolderIsMadeOnlyWhenTheUserAgrees) {
    const std::string target = Folder() + "/new/place";
    constexpr char kQuestion[] = "Specified local folder does not exist. Do you want to create it?";
    constexpr char kSpecify[] = "Please specify the correct local folder.";
    Script().AnswerBox(kQuestion, ui::IDNO).AnswerBox(kSpecify, ui::IDOK);
    Script().AnswerBox(kQuestion, ui::IDYES);
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    dialog.module = "Other";
    dialog.localPath = target;
    DebugLogTail tail;
    bool existsAfterNo = true;
    EXPECT_EQ(
        Run(dialog,
            {UserAction::Ok(),
             UserAction::Custom(
                 "look", [&](ui::Dialog&) { existsAfterNo = infra::PathParts(target).Exists(); }),
             UserAction::Ok()}),
        ui::IDOK);
    EXPECT_FALSE(existsAfterNo);
    EXPECT_TRUE(infra::PathParts(target).IsFolder());
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{kQuestion, kSpecify, kQuestion}));
    const auto lines = ConnectLogLines(tail);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "CVSConnect: Folder not exists, prompt user");
    EXPECT_EQ(lines.back(), "CVSConnect: all ok, returning CDialog::OnOK()");
}

TEST_F(OkTest, AFolderThatCannotBeMadeKeepsTheDialogOpen) {
    WriteFile(Folder() + "/plain", "a file, not a folder\n");
    Script().AnswerBox("Do you want to create it?", ui::IDYES);
    Script().AnswerBox("Cannot create directory:", ui::IDOK);
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    dialog.module = "Other";
    dialog.localPath = Folder() + "/plain/below";
    EXPECT_EQ(Run(dialog, {UserAction::Ok(), UserAction::Cancel()}), ui::IDCANCEL);
    const auto texts = BoxTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], "Cannot create directory: " + Folder() + "/plain/below");
}

TEST_F(OkTest, AWorkingCopyOfAnotherUrlAsksBeforeAnythingElse) {
    const std::string workingCopy = Folder() + "/wc";
    Svn({"checkout", "-q", RepositoryUrl() + "/Project", workingCopy});
    constexpr char kBinding[] = "Changes which you did will not have effect.";

    // No: nothing else is asked or checked; the module need not even exist.
    Script().AnswerBox(kBinding, ui::IDNO);
    CConnectDialog refused(Provider());
    refused.url = RepositoryUrl();
    refused.module = "Missing";
    refused.localPath = workingCopy;
    EXPECT_EQ(Run(refused, {UserAction::Ok(), UserAction::Cancel()}), ui::IDCANCEL);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "Warning");
    EXPECT_EQ(Boxes()[0].flags, ui::MB_ICONWARNING | ui::MB_YESNO);
    EXPECT_TRUE(KnownRoots().empty());

    // Yes goes on with the checks.
    Script().AnswerBox(kBinding, ui::IDYES);
    CConnectDialog accepted(Provider());
    accepted.url = RepositoryUrl();
    accepted.module = "Other";
    accepted.localPath = " " + workingCopy + " ";
    EXPECT_EQ(Run(accepted, {UserAction::Ok()}), ui::IDOK);
    EXPECT_EQ(Boxes().size(), 2u);
    // Blanks around the path are no part of it.
    EXPECT_EQ(accepted.localPath, workingCopy);

    // Its own URL is no change, in whatever spelling it was typed: no question.
    const std::string escaped = "file:" + Folder() + "/%72epo";
    ASSERT_EQ(escaped.substr(escaped.size() - 7), "/%72epo");
    for (const std::string& typed : {RepositoryUrl(), "file:" + RepositoryPath(), escaped}) {
        CConnectDialog same(Provider());
        same.url = typed;
        same.module = "Project";
        same.localPath = workingCopy;
        EXPECT_EQ(Run(same, {UserAction::Ok()}), ui::IDOK) << typed;
        EXPECT_EQ(Boxes().size(), 2u) << typed;
    }
}

// The check answers in the normalised spelling of the URL, which may be
// longer or shorter than what was typed; the module is what follows it.
TEST_F(OkTest, AUrlTypedInAnotherSpellingKeepsTheWholeModule) {
    for (const std::string& typed : {" " + RepositoryUrl(), "file:" + RepositoryPath()}) {
        CConnectDialog dialog(Provider());
        dialog.localPath = Folder();
        EXPECT_EQ(Run(dialog, {UserAction::Type(kConnectUrl, typed),
                               UserAction::Type(kConnectModule, "Project/src"), UserAction::Ok()}),
                  ui::IDOK)
            << typed;
        EXPECT_EQ(dialog.module, "Project/src") << typed;
        EXPECT_EQ(dialog.url, RepositoryUrl()) << typed;
        EXPECT_EQ(KnownModules().front(), "Project/src") << typed;
    }
}

// A working copy of the repository root, chosen again with an empty module:
// no binding change to warn about, and no empty name among the known modules.
TEST_F(OkTest, AnEmptyModuleIsTheUrlItself) {
    SetKnownLists({}, {"Project"});
    const std::string workingCopy = Folder() + "/root";
    Svn({"checkout", "-q", "--depth", "empty", RepositoryUrl(), workingCopy});
    CConnectDialog dialog(Provider());
    dialog.url = RepositoryUrl();
    dialog.localPath = workingCopy;
    EXPECT_EQ(Run(dialog, {UserAction::Ok()}), ui::IDOK);
    EXPECT_TRUE(Boxes().empty()) << BoxTexts().front();
    EXPECT_EQ(dialog.module, "");
    EXPECT_EQ(KnownModules(), std::vector<std::string>{"Project"});
}

}  // namespace
}  // namespace harbrook::dialogs::testing
