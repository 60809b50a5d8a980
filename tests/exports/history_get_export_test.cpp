// SccHistory on a project opened as an IDE opens it: "Get (overwrite)" on a
// row gives the file that revision's content and asks the IDE to load it
// again; declined, nothing changes. `svn cat` is the witness.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "ide_session_fixture.h"
#include "resources/history_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/dialog.h"
#include "ui/host.h"
#include "ui/list_view.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::ReadBytes;
using component::testing::Svn;
using ui::UserAction;
namespace ids = resources;

// A working copy of trunk/app, whose a.c has three revisions, opened as the
// project of a context made by SccInitialize.
class HistoryGetExportTest : public IdeSessionTest {
  protected:
    void SetUp() override {
        IdeSessionTest::SetUp();
        for (const char* text : {"one\n", "two\n", "three\n"}) {
            CommitFiles({{"trunk/app/a.c", text}});
        }
        Svn({"checkout", "-q", Url("trunk/app"), Local()});
        char user[SCC_USER_LEN + 1] = "alice";
        char project[SCC_PRJPATH_LEN + 1] = "app";
        char aux[SCC_AUXPATH_LEN] = {};
        const std::string auxPath = Url("trunk/app") + "|user:alice|rev:HEAD";
        auxPath.copy(aux, sizeof aux - 1);
        ASSERT_EQ(SccOpenProject(Context(), IdeWindow(), user, project, Local().c_str(), aux, "",
                                 nullptr, 0),
                  SCC_OK);
    }

    std::string Local() const { return Root() + "/wc"; }
    SCCRTN History(const std::string& file) {
        LPCSTR names[] = {file.c_str()};
        return SccHistory(Context(), IdeWindow(), 1, names, 0, nullptr);
    }
};

// A click on the row of `revision`.
UserAction SelectRevision(const std::string& revision) {
    return UserAction::Custom("select r" + revision, [revision](ui::Dialog& d) {
        const auto& list = d.Item<ui::ListView>(ids::kHistoryRevisions);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemText(row, 0) == revision) {
                UserAction::Select(ids::kHistoryRevisions, row).ApplyTo(d);
                return;
            }
        }
        ADD_FAILURE() << "no row of revision " << revision;
    });
}

TEST_F(HistoryGetExportTest, GetOverwriteOnARowAsksTheIdeToReloadTheFile) {
    const std::string file = Local() + "/a.c";
    const std::string head = ReadBytes(file);
    struct Case {
        const char* name;
        std::vector<int> answers;  // overwrite, then checkout
        SCCRTN result;
        bool replaced;
    };
    const std::vector<Case> cases = {
        {"declined", {ui::IDNO}, SCC_OK, false},
        {"not checked out, declined", {ui::IDYES, ui::IDNO}, SCC_OK, false},
        {"checked out on the question", {ui::IDYES, ui::IDYES}, SCC_I_RELOADFILE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Svn({"revert", "-q", file});
        Host().OnDialog(
            ids::kHistoryDialogId,
            {SelectRevision("1"), UserAction::Click(ids::kHistoryGet), UserAction::Close()});
        Host().AnswerBox("overwritten", c.answers[0]);
        if (c.answers.size() > 1) Host().AnswerBox("Checkout it?", c.answers[1]);

        EXPECT_EQ(History(file), c.result);
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        EXPECT_TRUE(Host().Unused().empty()) << Host().Unused().front();
        EXPECT_EQ(ReadBytes(file), c.replaced ? Svn({"cat", "-r", "1", file}) : head);
    }
    EXPECT_EQ(Svn({"cat", "-r", "1", file}), "one\n");
}

}  // namespace
}  // namespace harbrook::exports::testing
