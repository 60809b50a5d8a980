// The changed binding values offered for saving: every row ticked at the
// start, and the rows the user unticked come back unticked.
#include "dialogs/save_binding_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "provider/provider_fixture.h"
#include "resources/save_binding_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::dialogs {
namespace {

using branching::BindingItem;
using branching::SaveAnswer;
using ui::UserAction;
using namespace harbrook::resources;

// Returns a fresh list of three items with every tick set, so each case starts again from all rows
// ticked.
std::vector<BindingItem> ChangedItems() {
    return {
        {"Unified root MODULE in repository", "harbrook:module", "/proj/trunk", true},
        {"Default MODULE for tags", "harbrook:tags", "/proj/tags", true},
        {"Default MODULE for branches", "harbrook:branches", "/proj/branches", true},
    };
}

// Collects the ticked flags in item order, so the result of a dialog can be compared with one
// vector such as {true, false, true}.
std::vector<bool> Ticks(const std::vector<BindingItem>& items) {
    std::vector<bool> ticks;
    for (const auto& item : items) ticks.push_back(item.ticked);
    return ticks;
}

using SaveBindingDialogTest = provider::testing::ProviderTest;

TEST_F(SaveBindingDialogTest, ShowsEveryItemTickedWithItsValue) {
    Host().OnDialog(kSaveBindingDialogId, {UserAction::Ok()});
    auto items = ChangedItems();
    // AskSaveBinding takes the items by reference and writes the user's ticks back into them,
    // which is why items is read again afterwards.
    EXPECT_EQ(AskSaveBinding(items, 0), SaveAnswer::Save);
    EXPECT_EQ(Ticks(items), (std::vector<bool>{true, true, true}));

    // The first transcript entry is the dialog as first shown, before the OK ran.
    const auto transcript = Host().Transcript();
    ASSERT_FALSE(transcript.empty());
    const auto& shown = transcript.front();
    EXPECT_EQ(shown.caption, "Save Repository Binding");
    // A substring match over every line of the captured view, so each expected row or label need
    // only appear in some line.
    auto showsLine = [&](const std::string& text) {
        return std::any_of(shown.view.begin(), shown.view.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    // Each row shows "[x]" for its tick, then the label and the value separated by '|'; the three
    // buttons and the prompt must appear as well.
    for (const char* row : {"row 0: [x] \"Unified root MODULE in repository\" | \"/proj/trunk\"",
                            "row 1: [x] \"Default MODULE for tags\" | \"/proj/tags\"",
                            "row 2: [x] \"Default MODULE for branches\" | \"/proj/branches\"",
                            "\"Save\"", "\"Don't save\"", "\"Cancel\"",
                            "Please select the items you wish to save to repository"}) {
        EXPECT_TRUE(showsLine(row)) << row;
    }
}

TEST_F(SaveBindingDialogTest, AnswersWithTheRowsTheUserLeftTicked) {
    const struct {
        std::vector<std::string> lines;  // as a script has them
        UserAction answer;
        SaveAnswer expected;
        std::vector<bool> ticks;
    } cases[] = {
        {{"rowuntick 1172 1"}, UserAction::Ok(), SaveAnswer::Save, {true, false, true}},
        {{"rowuntick 1172 0", "rowuntick 1172 2", "rowtick 1172 0"},
         UserAction::Click(kSaveBindingDontSave),
         SaveAnswer::DontSave,
         {true, true, false}},
        // A cancel leaves the items as they came.
        {{"rowuntick 1172 2"}, UserAction::Cancel(), SaveAnswer::Cancel, {true, true, true}},
        {{"rowuntick 1172 2"}, UserAction::Close(), SaveAnswer::Cancel, {true, true, true}},
    };
    // Each case registers its own script and starts from a fresh ChangedItems().
    for (const auto& c : cases) {
        std::vector<UserAction> actions;
        for (const std::string& line : c.lines) {
            // ASSERT stops the whole test at a line the parser rejects, since a shortened script
            // would test the wrong thing.
            const auto action = ui::ParseUserAction(line);
            ASSERT_TRUE(action) << line;
            actions.push_back(*action);
        }
        // The closing button goes after the tick changes, so the dialog sees them before it ends.
        actions.push_back(c.answer);
        Host().OnDialog(kSaveBindingDialogId, actions);
        auto items = ChangedItems();
        EXPECT_EQ(AskSaveBinding(items, 0), c.expected) << c.lines.front();
        // For Save and Don't save the items carry the user's ticks; for Cancel and Close they stay
        // as given, all ticked.
        EXPECT_EQ(Ticks(items), c.ticks) << c.lines.front();
    }
    EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
}

}  // namespace
}  // namespace harbrook::dialogs
