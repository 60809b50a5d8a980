// "Difference" in the history dialog opens the diff dialog on the dialog's
// file with the selected revisions in place: the topmost for the first
// file, the lowest for the second, the middle one of three as the ancestor.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "dialogs/diff_dialog.h"
#include "history_dialog_fixture.h"
#include "resources/diff_dialog_template.h"
#include "ui/combo_box.h"

namespace harbrook::dialogs::testing {
namespace {

using HistoryDifferenceTest = HistoryDialogTest;

// The revision a version list's selected item names ("V:<rev> ( ..."), or
// "" when nothing is selected.
std::string SelectedRevision(ui::Dialog& dialog, int id) {
    const auto& versions = dialog.Item<ui::ComboBox>(id);
    if (versions.GetCurSel() < 0) return "";
    const std::string text = versions.GetLBText(versions.GetCurSel());
    if (text.rfind("V:", 0) != 0) return text;
    return text.substr(2, text.find(' ') - 2);
}

TEST_F(HistoryDifferenceTest, TheSelectedRevisionsGoToFileSecondFileAndAncestor) {
    struct Case {
        const char* name;
        std::vector<int> rows;                // newest first: row 0 is r10 of h.c
        std::array<std::string, 3> expected;  // first, second, ancestor
    };
    const std::vector<Case> cases = {
        {"two", {0, 2}, {"10", "8", ""}},
        {"three", {1, 2, 4}, {"9", "6", "8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<std::string, 3> seen;
        std::string file;
        Host().OnDialog(kDiffDialogId, {Look([&](ui::Dialog& d) {
                                            seen = {SelectedRevision(d, kDiffFirstVersion),
                                                    SelectedRevision(d, kDiffSecondVersion),
                                                    SelectedRevision(d, kDiffAncestorVersion)};
                                            file = d.Item<ui::ComboBox>(kDiffFirstFile).Text();
                                        }),
                                        UserAction::Cancel()});
        EXPECT_FALSE(RunFileHistory(InWc("h.c"),
                                    {UserAction::Rows(kHistoryRevisions, c.rows),
                                     UserAction::Click(kHistoryDifference), UserAction::Close()}));
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(file, InWc("h.c"));
        EXPECT_TRUE(Host().Unused().empty());
    }
}

}  // namespace
}  // namespace harbrook::dialogs::testing
