// SccHistory: one name goes straight to the file's history; any other count
// asks the user for one file first, over the IDE's window, and a cancel there
// is no failure. The history dialog opens over the IDE's window; closed
// without replacing the file, it answers SCC_OK.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "provider/last_error.h"
#include "provider/provider_fixture.h"
#include "resources/choose_file_dialog_template.h"
#include "resources/history_dialog_template.h"
#include "ui/dialog.h"
#include "ui/list_view.h"
#include "ui/user_action.h"

namespace harbrook::exports::testing {
namespace {

using provider::testing::DebugLogTail;
using resources::kChooseFileDialogId;
using resources::kChooseFileList;
using resources::kHistoryDialogId;
using ui::UserAction;

using HistoryExportTest = ExportsTest;

// The lines that say whose history was asked for.
std::vector<std::string> HistoryLines(const DebugLogTail& log) {
    std::vector<std::string> lines;
    for (const std::string& line : log.Lines()) {
        if (line.rfind("History of ", 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST_F(HistoryExportTest, TheChooserComesFirstUnlessExactlyOneNameIsGiven) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        bool chooser;                     // dialog 1014 is shown
        std::vector<UserAction> actions;  // in the chooser
        SCCRTN result;
        std::optional<std::string> historyOf;
    };
    const std::vector<Case> cases = {
        {"two files, cancel",
         {"/w/b.c", "/w/a.c"},
         true,
         {UserAction::Cancel()},
         SCC_OK,
         std::nullopt},
        {"two files, the second chosen",
         {"/w/b.c", "/w/a.c"},
         true,
         {UserAction::Select(kChooseFileList, 1), UserAction::Ok()},
         SCC_OK,
         "/w/a.c"},
        {"no files, cancel", {}, true, {UserAction::Cancel()}, SCC_OK, std::nullopt},
        {"one file", {"/w/only.c"}, false, {}, SCC_OK, "/w/only.c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> listed;
        ui::Hwnd owner = 0;
        if (c.chooser) {
            std::vector<UserAction> actions = {UserAction::Custom("look", [&](ui::Dialog& d) {
                owner = d.Owner();
                const auto& list = d.Item<ui::ListView>(kChooseFileList);
                for (int row = 0; row < list.GetItemCount(); ++row) {
                    listed.push_back(list.GetItemText(row, 0));
                }
            })};
            actions.insert(actions.end(), c.actions.begin(), c.actions.end());
            Host().OnDialog(kChooseFileDialogId, std::move(actions));
        }
        ui::Hwnd historyOwner = 0;
        if (c.historyOf) {
            // The file is not in a working copy: its log cannot be read, and
            // says so, before the user closes the dialog.
            Host().AnswerBox("Error", ui::IDOK);
            Host().OnDialog(
                kHistoryDialogId,
                {UserAction::Custom("look", [&](ui::Dialog& d) { historyOwner = d.Owner(); }),
                 UserAction::Close()});
        }
        const size_t shownBefore = Host().Transcript().size();
        provider::SetLastErrorText("");
        const DebugLogTail log;
        std::vector<LPCSTR> names(c.files.begin(), c.files.end());

        EXPECT_EQ(SccHistory(Context(), IdeWindow(), static_cast<LONG>(c.files.size()),
                             names.empty() ? nullptr : names.data(), 0, nullptr),
                  c.result);

        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        EXPECT_TRUE(Host().Unused().empty());
        const auto transcript = Host().Transcript();
        // The chooser, the history with its one error box, nothing else.
        std::vector<std::string> shown;
        for (size_t i = shownBefore; i < transcript.size(); ++i) {
            using Kind = ui::TranscriptEntry::Kind;
            if (transcript[i].kind == Kind::Dialog) {
                shown.push_back(std::to_string(transcript[i].resourceId));
            } else if (transcript[i].kind == Kind::MessageBox) {
                shown.push_back(transcript[i].caption);
            }
        }
        std::vector<std::string> expected;
        if (c.chooser) expected.push_back(std::to_string(kChooseFileDialogId));
        if (c.historyOf)
            expected.insert(expected.end(), {"Error", std::to_string(kHistoryDialogId)});
        EXPECT_EQ(shown, expected);
        if (c.chooser) {
            EXPECT_EQ(listed, std::vector<std::string>(c.files.begin(), c.files.end()));
            EXPECT_EQ(owner, reinterpret_cast<ui::Hwnd>(IdeWindow()));
        }
        if (c.historyOf) {
            EXPECT_THAT(HistoryLines(log), ::testing::ElementsAre("History of " + *c.historyOf));
            EXPECT_EQ(historyOwner, reinterpret_cast<ui::Hwnd>(IdeWindow()));
        } else {
            EXPECT_THAT(HistoryLines(log), ::testing::IsEmpty());
        }
    }
}

}  // namespace
}  // namespace harbrook::exports::testing
