#pragma once

// A repository over file:// with a file renamed after its second revision
// and a new file under the old name, a working copy of its root with the
// project folder open in a provider, and the recording stand-in as the view
// tool. `svn` makes the history and is the witness of what the history
// dialog's buttons did.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "dialogs/history_dialog.h"
#include "infra/path_parts.h"
#include "provider/annotation_columns.h"
#include "provider/file_repository_fixture.h"
#include "provider/last_error.h"
#include "resources/history_dialog_template.h"
#include "tools/stand_in/stand_in_record.h"
#include "ui/dialog.h"
#include "ui/list_view.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::dialogs::testing {

using component::testing::ReadBytes;
using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;
using provider::testing::InAnnotationColumns;

// Repository history (wc holds the root, the project is wc/Project):
//   r1 alice  Project/a.c "one\n", Project/b.txt "b\n"
//   r2 bob    a.c "one\ntwo\r\n"
//   r3 alice  a.c renamed to c.c
//   r4 carol  a new a.c "a newcomer\n"; c.c gets a third line
class HistoryActionsTest : public provider::testing::FileRepositoryTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        ASSERT_NO_FATAL_FAILURE(ImportFiles({{"Project/a.c", "one\n"}, {"Project/b.txt", "b\n"}}));
        Svn({"checkout", "-q", RootUrl(), Wc()});
        WriteFile(InProject("a.c"), "one\ntwo\r\n");
        Commit("bob", "second");
        Svn({"move", "-q", InProject("a.c"), InProject("c.c")});
        Commit("alice", "renamed");
        WriteFile(InProject("a.c"), "a newcomer\n");
        Svn({"add", "-q", InProject("a.c")});
        WriteFile(InProject("c.c"), "one\ntwo\r\nthree\n");
        Commit("carol", "fourth");
        Svn({"update", "-q", Wc()});

        for (const char* name : {"STAND_IN_SLEEP_MS", "STAND_IN_WRITE_FILE", "STAND_IN_WRITE_TEXT",
                                 "STAND_IN_EXIT", "STAND_IN_COPY_FROM", "STAND_IN_COPY_TO"}) {
            unsetenv(name);
        }
        setenv("STAND_IN_RECORD", Record().c_str(), 1);
        setenv("STAND_IN_COPY_ARGUMENT_TO", Handed().c_str(), 1);

        StartProvider();
        ASSERT_TRUE(Provider().SetSetting("/DIFF/VIEWEXE", STAND_IN_PROGRAM));
        ASSERT_TRUE(Provider().SetSetting("/DIFF/VIEWTOOL", "1"));
        const std::string project = InProject("");
        Provider().SetProject(&project, RootUrl() + "/Project");
    }

    std::string Url(const std::string& below) const { return RootUrl() + "/" + below; }
    std::string Wc() const { return Folder() + "/wc"; }
    std::string InProject(const std::string& name) const {
        return Wc() + "/Project" + (name.empty() ? "" : "/" + name);
    }

    void Commit(const std::string& author, const std::string& message) const {
        Svn({"commit", "-q", "--username", author, "-m", message, Wc()});
    }
    std::string Youngest() const {
        const auto youngest = RunProgram({"svnlook", "youngest", Repository()});
        EXPECT_EQ(youngest.exitCode, 0) << youngest.err;
        return youngest.out.substr(0, youngest.out.find('\n'));
    }
    void SetHook(const std::string& name, const std::string& script) const {
        const std::string hook = Repository() + "/hooks/" + name;
        WriteFile(hook, "#!/bin/sh\n" + script);
        ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    }
    void AllowRevisionPropertyChanges() const { SetHook("pre-revprop-change", "exit 0\n"); }
    // A revision property as the repository holds it.
    std::string RevisionProperty(const std::string& name, const std::string& revision) const {
        return Svn({"propget", "--no-newline", "--revprop", "-r", revision, name, RootUrl()});
    }

    // The view tool's runs, and a copy of the file it was handed last.
    std::string Record() const { return Folder() + "/tool runs"; }
    std::string Handed() const { return Folder() + "/handed"; }
    std::vector<tools::testing::StandInRun> Runs() const {
        return tools::testing::ReadStandInRuns(Record());
    }

    // The history dialog on the working file `file` with the user's actions,
    // as the IDE's modal operation runs it (the provider's output lines are
    // recorded); true when the file was replaced.
    bool RunHistoryDialog(const std::string& file, std::vector<ui::UserAction> actions) {
        Host().OnDialog(resources::kHistoryDialogId, std::move(actions));
        bool changed = false;
        {
            const provider::testing::OperationScope operation(Provider(), true);
            changed = ShowFileHistoryDialog(Provider(), file, 0);
        }
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        return changed;
    }
    static ui::UserAction Look(std::function<void(ui::Dialog&)> look) {
        return ui::UserAction::Custom("look", std::move(look));
    }
    // The row of `revision` in the dialog's revision list, -1 when none.
    static int RowOfRevision(const ui::Dialog& d, const std::string& revision) {
        const auto& list = d.Item<ui::ListView>(resources::kHistoryRevisions);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemText(row, 0) == revision) return row;
        }
        return -1;
    }
    // A click on the row of `revision`.
    static ui::UserAction SelectRevision(const std::string& revision) {
        return Look([revision](ui::Dialog& d) {
            const int row = RowOfRevision(d, revision);
            ASSERT_GE(row, 0) << "no row of revision " << revision;
            ui::UserAction::Select(resources::kHistoryRevisions, row).ApplyTo(d);
        });
    }
    // The row of `revision` as the list shows it: revision, actions,
    // author, date and message.
    static std::vector<std::string> RowTextsOf(const ui::Dialog& d, const std::string& revision) {
        const auto& list = d.Item<ui::ListView>(resources::kHistoryRevisions);
        const int row = RowOfRevision(d, revision);
        std::vector<std::string> texts;
        for (int column = 0; row >= 0 && column < 5; ++column) {
            texts.push_back(list.GetItemText(row, column));
        }
        return texts;
    }

    // The message boxes shown, as "caption: text".
    std::vector<std::string> BoxLines() {
        std::vector<std::string> lines;
        for (const auto& box : Boxes()) {
            lines.push_back(box.caption + ": " + box.text);
        }
        return lines;
    }
};

}  // namespace harbrook::dialogs::testing
