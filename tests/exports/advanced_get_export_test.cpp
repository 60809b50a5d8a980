// SccGetCommandOptions for the get command as an IDE calls it: the advanced
// get dialog over the IDE's window, the process's record handed back on OK
// and taken by SccGet, the warning some IDEs get first. `svn` witnesses the
// get.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "ide_session_fixture.h"
#include "infra/settings.h"
#include "provider/provider_types.h"
#include "resources/advanced_get_dialog_template.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::Svn;
using ::testing::HasSubstr;
using ui::UserAction;
namespace ids = resources;

// trunk (a.c) with its binding stored, and branches/b1 copied from it with
// a.c changed; a working copy of trunk opened as the project.
class AdvancedGetExportTest : public IdeSessionTest {
  protected:
    // SetUp builds the scene before any export runs. Trunk, tags and branches are committed first,
    // then the three harbrook properties are set on the trunk working copy and committed. The
    // branch is copied only after that commit, so branches/b1 carries the same properties, and
    // then a.c is changed and committed through a second working copy under Root()/b1.
    void SetUp() override {
        IdeSessionTest::SetUp();
        // The .keep files make the tags and branches folders exist, so the paths that
        // harbrook:tags and harbrook:branches name are real folders in the repository.
        CommitFiles({{"trunk/a.c", "trunk\n"}, {"tags/.keep", ""}, {"branches/.keep", ""}});
        Svn({"checkout", "-q", Url("trunk"), Local()});
        Svn({"propset", "-q", "harbrook:module", "/trunk", Local()});
        Svn({"propset", "-q", "harbrook:tags", "/tags", Local()});
        Svn({"propset", "-q", "harbrook:branches", "/branches", Local()});
        Svn({"commit", "-q", "-m", "binding", Local()});
        Svn({"copy", "-q", "-m", "branch", Url("trunk"), Url("branches/b1")});
        Svn({"checkout", "-q", Url("branches/b1"), Root() + "/b1"});
        component::testing::WriteBytes(Root() + "/b1/a.c", "branch\n");
        Svn({"commit", "-q", "-m", "on the branch", Root() + "/b1"});
        // The branch commits happened outside this working copy, so the update brings it to the
        // youngest revision before the project is opened on it.
        Svn({"update", "-q", Local()});
        Open();
    }

    // The user and project buffers have room for a terminator, while aux is exactly
    // SCC_AUXPATH_LEN bytes. The aux string has the form root URL, then "|user:alice", then
    // "|rev:HEAD".
    void Open() {
        char user[SCC_USER_LEN + 1] = "alice";
        char project[SCC_PRJPATH_LEN + 1] = "trunk";
        char aux[SCC_AUXPATH_LEN] = {};
        const std::string auxPath = RepositoryUrl() + "|user:alice|rev:HEAD";
        // std::string::copy writes no terminator; copying at most sizeof aux - 1 bytes into the
        // zero-filled array keeps the last byte zero.
        auxPath.copy(aux, sizeof aux - 1);
        ASSERT_EQ(SccOpenProject(Context(), IdeWindow(), user, project, Local().c_str(), aux, "",
                                 nullptr, 0),
                  SCC_OK);
    }

    std::string Local() const { return Root() + "/wc"; }
    std::string File() const { return Local() + "/a.c"; }

    // The pointer is seeded with the fixture's own address rather than null, so a cancel that
    // correctly writes null back can be told apart from a call that leaves the value untouched.
    SCCRTN Options(LPCMDOPTS& options) {
        options = reinterpret_cast<LPCMDOPTS>(this);  // must be replaced
        return SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_GET, &options);
    }
    SCCRTN Get(LPCMDOPTS options) {
        LPCSTR names[] = {File().c_str()};
        // names[0] is pointed into `file`, which lives until SccGet returns.
        const std::string file = File();
        names[0] = file.c_str();
        return SccGet(Context(), IdeWindow(), 1, names, 0, options);
    }
    // The svn command prints the URL followed by a newline, which is why callers compare against
    // Url(...) + "\n".
    std::string UrlOf(const std::string& path) { return Svn({"info", "--show-item", "url", path}); }
    // The transcript accumulates over the whole test and also holds message boxes, so this keeps
    // only dialog ids, in the order shown; counts taken later include every earlier call.
    std::vector<int> DialogsShown() {
        std::vector<int> shown;
        for (const ui::TranscriptEntry& entry : Host().Transcript()) {
            if (entry.kind == ui::TranscriptEntry::Kind::Dialog) shown.push_back(entry.resourceId);
        }
        return shown;
    }

    // The test below expects this script to leave action 3 and the typed path in the record.
    static std::vector<UserAction> SwitchToBranch() {
        return {UserAction::Click(ids::kAdvActionSwitch),
                UserAction::Click(ids::kAdvSwitchPathKind),
                UserAction::Type(ids::kAdvSwitchPath, "/branches/b1"), UserAction::Ok()};
    }
};

TEST_F(AdvancedGetExportTest, OkHandsTheFilledRecordToTheGetCancelHandsNothing) {
    Host().OnDialog(ids::kAdvancedGetDialogId, SwitchToBranch());
    LPCMDOPTS options = nullptr;
    ASSERT_EQ(Options(options), SCC_OK);
    ASSERT_NE(options, nullptr);
    // On OK the pointer is the provider's AdvancedGetOptions record, so its fields can be read
    // through that type.
    const auto* record = static_cast<const provider::AdvancedGetOptions*>(options);
    EXPECT_TRUE(record->filled);
    EXPECT_EQ(record->action, 3);
    EXPECT_EQ(record->switchPath, "/branches/b1");
    EXPECT_EQ(record->rootUrl, RepositoryUrl());

    // The filled record makes SccGet move a.c to the branch: its URL and its content both now come
    // from branches/b1.
    ASSERT_EQ(Get(options), SCC_OK);
    EXPECT_EQ(UrlOf(File()), Url("branches/b1/a.c") + "\n");
    EXPECT_EQ(component::testing::ReadBytes(File()), "branch\n");

    // Cancel: no options, and the record keeps the last OK's choice.
    Host().OnDialog(ids::kAdvancedGetDialogId, {UserAction::Cancel()});
    LPCMDOPTS cancelled = nullptr;
    ASSERT_EQ(Options(cancelled), SCC_OK);
    EXPECT_EQ(cancelled, nullptr);
    // `record` still points at the same record, and cancelling leaves the earlier choice in it.
    EXPECT_EQ(record->action, 3);
    // The streamed front() is evaluated only when the expectation fails, that is, when the list is
    // not empty.
    EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
}

TEST_F(AdvancedGetExportTest, TheWarningComesForThatIdeAfterItAskedForChangedFiles) {
    // The mark of that IDE stays for the process once any session names it.
    LPVOID other = nullptr;
    // A throwaway session initialised under that IDE's name leaves the process-wide mark and is
    // then closed.
    ASSERT_NO_FATAL_FAILURE(InitializeAs("VssProvider", other));
    SccUninitialize(other);

    LPCMDOPTS options = nullptr;
    // Not yet asked for changed files: no warning.
    Host().OnDialog(ids::kAdvancedGetDialogId, {UserAction::Cancel()});
    ASSERT_EQ(Options(options), SCC_OK);
    EXPECT_THAT(DialogsShown(), ::testing::ElementsAre(ids::kAdvancedGetDialogId));

    LPCSTR names[] = {nullptr};
    const std::string file = File();
    names[0] = file.c_str();
    LONG statuses[1] = {};
    // This call is the request for changed files that arms the warning.
    ASSERT_EQ(SccEnumChangedFiles(Context(), IdeWindow(), 1, names, statuses), SCC_OK);

    // The workaround on: no warning either.
    ASSERT_TRUE(infra::SetSetting("/SVN/FAKESTATUS", "1"));
    Host().OnDialog(ids::kAdvancedGetDialogId, {UserAction::Cancel()});
    ASSERT_EQ(Options(options), SCC_OK);
    // Two dialogs in total means only the advanced dialog was added, with no warning.
    EXPECT_EQ(DialogsShown().size(), 2u);

    // Off: the warning first; ticked, it is not shown again.
    ASSERT_TRUE(infra::SetSetting("/SVN/FAKESTATUS", "0"));
    Host().OnDialog(ids::kAdvancedGetWarningDialogId,
                    {UserAction::Tick(ids::kAdvWarningDontShow), UserAction::Ok()});
    Host().OnDialog(ids::kAdvancedGetDialogId, {UserAction::Cancel()});
    ASSERT_EQ(Options(options), SCC_OK);
    // The warning comes before the advanced dialog, giving four entries in all.
    EXPECT_THAT(DialogsShown(), ::testing::ElementsAre(
                                    ids::kAdvancedGetDialogId, ids::kAdvancedGetDialogId,
                                    ids::kAdvancedGetWarningDialogId, ids::kAdvancedGetDialogId));
    std::string stored;
    // Ticking "don't show" stores "1" under /DIALOG/ADVGETWARN.
    EXPECT_EQ(infra::GetSetting("/DIALOG/ADVGETWARN", stored), true);
    EXPECT_EQ(stored, "1");

    Host().OnDialog(ids::kAdvancedGetDialogId, {UserAction::Cancel()});
    ASSERT_EQ(Options(options), SCC_OK);
    // One more advanced dialog and no warning: 4 + 1 = 5 entries.
    EXPECT_EQ(DialogsShown().size(), 5u);
    EXPECT_EQ(DialogsShown().back(), ids::kAdvancedGetDialogId);
    EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
}

// A session with no project: the dialog cannot find the repository.
using AdvancedGetWithoutProject = IdeSessionTest;

TEST_F(AdvancedGetWithoutProject, TellsWhyAndGivesNoOptions) {
    // With no project open, the dialog cannot find a repository root and shows this box, which the
    // script answers with OK.
    Host().AnswerBox("Can't get SVN ROOT for current local path", ui::IDOK);
    // The seeded non-null value shows that the export writes null back.
    LPCMDOPTS options = reinterpret_cast<LPCMDOPTS>(this);
    ASSERT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_GET, &options), SCC_OK);
    EXPECT_EQ(options, nullptr);
    bool boxed = false;
    // The box text is only required to start with the message, so any text after it is allowed.
    for (const ui::TranscriptEntry& entry : Host().Transcript()) {
        boxed = boxed || (entry.kind == ui::TranscriptEntry::Kind::MessageBox &&
                          entry.text.starts_with("Can't get SVN ROOT for current local path"));
    }
    EXPECT_TRUE(boxed);
    EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
}

}  // namespace
}  // namespace harbrook::exports::testing
