// One dialog with a control of every kind, driven through user actions: the
// handlers must hear what the toolkit would tell them, in its order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/animation.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/desktop.h"
#include "ui/dialog.h"
#include "ui/dialog_text_view.h"
#include "ui/edit.h"
#include "ui/list_box.h"
#include "ui/list_view.h"
#include "ui/progress_bar.h"
#include "ui/rich_edit.h"
#include "ui/static_text.h"
#include "ui/styles.h"
#include "ui/tab_control.h"
#include "ui/tree_view.h"
#include "ui/ui_errors.h"
#include "ui/user_action.h"
#include "ui_test_support.h"

namespace harbrook::ui {
namespace {

using Events = std::vector<std::string>;

// Control IDs for the template. Each ID is also the prefix of every line the handlers log for that
// control, so kName (101) logs "101 EN_SETFOCUS". Values need not follow template order: kDisabled
// is 121 but sits among the buttons.
enum : int {
    kLabel = 100,
    kName = 101,
    kNotes = 102,
    kCount = 103,
    kApply = 104,
    kHiddenButton = 105,
    kCheck = 106,
    kRadioA = 107,
    kRadioB = 108,
    kRadioX = 109,
    kRadioY = 110,
    kFrame = 111,
    kCombo = 112,
    kDropList = 113,
    kListBox = 114,
    kRows = 115,
    kTree = 116,
    kTabs = 117,
    kRich = 118,
    kProgress = 119,
    kAnimation = 120,
    kDisabled = 121,
};

// Places are in dialog units as {x, y, width, height}, converted to pixels when the dialog is
// created. WS_GROUP on kRadioA, kRadioX and kFrame starts a new group that runs to the next
// WS_GROUP control, so A/B and X/Y are separate radio groups. The trailing true on kHiddenButton
// marks the control that the tests expect to refuse clicks and to be left out of RenderDialog.
DialogTemplate SampleTemplate() {
    DialogTemplate sample;
    sample.resourceId = 900;
    sample.caption = "Sample";
    sample.width = 300;
    sample.height = 220;
    sample.controls = {
        {kLabel, ControlKind::Static, "Name:", {5, 5, 40, 8}, SS_RIGHT},
        {kName, ControlKind::Edit, "", {50, 5, 100, 12}, WS_TABSTOP},
        {kNotes, ControlKind::Edit, "first", {50, 20, 100, 40}, ES_MULTILINE | ES_READONLY},
        {kCount, ControlKind::Edit, "", {50, 65, 30, 12}, ES_NUMBER},
        {kApply, ControlKind::PushButton, "Apply", {160, 5, 50, 14}},
        {kHiddenButton, ControlKind::PushButton, "Secret", {160, 20, 50, 14}, 0, true},
        {kDisabled, ControlKind::PushButton, "Off", {160, 35, 50, 14}, WS_DISABLED},
        {kCheck, ControlKind::CheckBox, "Remember", {160, 50, 80, 10}},
        {kRadioA, ControlKind::RadioButton, "A", {160, 62, 30, 10}, WS_GROUP},
        {kRadioB, ControlKind::RadioButton, "B", {160, 74, 30, 10}},
        {kRadioX, ControlKind::RadioButton, "X", {200, 62, 30, 10}, WS_GROUP},
        {kRadioY, ControlKind::RadioButton, "Y", {200, 74, 30, 10}},
        {kFrame, ControlKind::GroupBox, "Frame", {155, 58, 90, 30}, WS_GROUP},
        {kCombo, ControlKind::ComboBox, "", {5, 90, 80, 60}, CBS_DROPDOWN},
        {kDropList, ControlKind::ComboBox, "", {90, 90, 80, 60}, CBS_DROPDOWNLIST | CBS_SORT},
        {kListBox, ControlKind::ListBox, "", {175, 90, 60, 40}, LBS_NOTIFY},
        {kRows, ControlKind::ListView, "", {5, 110, 150, 40}, LVS_REPORT},
        {kTree, ControlKind::TreeView, "", {160, 135, 100, 40}, TVS_HASBUTTONS | TVS_CHECKBOXES},
        {kTabs, ControlKind::Tab, "", {5, 155, 150, 12}},
        {kRich, ControlKind::RichEdit, "", {5, 170, 150, 30}, ES_MULTILINE},
        {kProgress, ControlKind::ProgressBar, "", {160, 180, 100, 10}},
        {kAnimation, ControlKind::Animation, "", {265, 5, 30, 30}, ACS_AUTOPLAY},
        {IDOK, ControlKind::DefaultButton, "OK", {190, 200, 50, 14}},
        {IDCANCEL, ControlKind::PushButton, "Cancel", {245, 200, 50, 14}},
    };
    return sample;
}

// Turns each notification code that LogNotify registers into its name for the log. Every code
// registered in the constructor has a case here, so "?" in a log line means a handler was added
// for some other code.
const char* CodeName(int code) {
    switch (code) {
        case BN_CLICKED:
            return "BN_CLICKED";
        case NM_CLICK:
            return "NM_CLICK";
        case LVN_ITEMCHANGING:
            return "LVN_ITEMCHANGING";
        case LVN_ITEMCHANGED:
            return "LVN_ITEMCHANGED";
        case TVN_SELCHANGING:
            return "TVN_SELCHANGING";
        case TVN_SELCHANGED:
            return "TVN_SELCHANGED";
        case TVN_ITEMEXPANDING:
            return "TVN_ITEMEXPANDING";
        case TVN_ITEMEXPANDED:
            return "TVN_ITEMEXPANDED";
        case TVN_ITEMCHANGING:
            return "TVN_ITEMCHANGING";
        case TVN_ITEMCHANGED:
            return "TVN_ITEMCHANGED";
        case TCN_SELCHANGING:
            return "TCN_SELCHANGING";
        case TCN_SELCHANGE:
            return "TCN_SELCHANGE";
        case EN_LINK:
            return "EN_LINK";
        default:
            return "?";
    }
}

// Every logging handler is registered in the constructor, before Create, so even the first focus
// change is recorded. Each line has the form "<id> <code name>[detail]".
class SampleDialog : public Dialog {
  public:
    SampleDialog() : Dialog(SampleTemplate()) {
        // The read-only kNotes and the rich edit get the same four edit codes, so the tests can
        // show which of them each one actually sends.
        for (const int edit : {kName, kNotes, kCount, kRich}) {
            LogCommand(edit, EN_SETFOCUS, "EN_SETFOCUS");
            LogCommand(edit, EN_KILLFOCUS, "EN_KILLFOCUS");
            LogCommand(edit, EN_UPDATE, "EN_UPDATE");
            LogCommand(edit, EN_CHANGE, "EN_CHANGE");
        }
        // Only the controls a user can click are logged. kDisabled, kHiddenButton, IDOK and
        // IDCANCEL have no handler here.
        for (const int button : {kApply, kCheck, kRadioA, kRadioB, kRadioX, kRadioY}) {
            LogCommand(button, BN_CLICKED, "BN_CLICKED");
        }
        for (const int combo : {kCombo, kDropList}) {
            LogCommand(combo, CBN_SETFOCUS, "CBN_SETFOCUS");
            LogCommand(combo, CBN_KILLFOCUS, "CBN_KILLFOCUS");
            LogCommand(combo, CBN_DROPDOWN, "CBN_DROPDOWN");
            LogCommand(combo, CBN_SELENDOK, "CBN_SELENDOK");
            LogCommand(combo, CBN_SELENDCANCEL, "CBN_SELENDCANCEL");
            LogCommand(combo, CBN_CLOSEUP, "CBN_CLOSEUP");
            LogCommand(combo, CBN_EDITUPDATE, "CBN_EDITUPDATE");
            LogCommand(combo, CBN_EDITCHANGE, "CBN_EDITCHANGE");
            // What the handler reads at this point matters: the new text.
            OnCommand(combo, CBN_SELCHANGE, [this, combo] {
                events.push_back(std::to_string(combo) + " CBN_SELCHANGE " + GetItemText(combo));
            });
        }
        LogCommand(kListBox, LBN_SELCHANGE, "LBN_SELCHANGE");
        // List view lines carry the row index and, for the changing/changed codes, the old and new
        // state, e.g. "2 0->3". NM_CLICK has no state pair, so it logs only the index.
        for (const int code : {LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK}) {
            LogNotify(kRows, code, [](const Notification& n) {
                std::string detail = " " + std::to_string(n.item);
                if (n.code != NM_CLICK) {
                    detail += " " + std::to_string(n.oldState) + "->" + std::to_string(n.newState);
                }
                return detail;
            });
        }
        for (const int code : {TVN_SELCHANGING, TVN_SELCHANGED, TVN_ITEMEXPANDING, TVN_ITEMEXPANDED,
                               TVN_ITEMCHANGING, TVN_ITEMCHANGED, NM_CLICK}) {
            // Looks the tree up when the notification fires rather than capturing it, since the
            // lambda is built in the constructor. Selection codes add the previous item's text and
            // n.action, e.g. "src from '' by 1". An empty old item gives ''.
            LogNotify(kTree, code, [this](const Notification& n) {
                auto& tree = Item<TreeView>(kTree);
                std::string detail = " " + tree.GetItemText(n.treeItem);
                if (n.code == TVN_SELCHANGING || n.code == TVN_SELCHANGED) {
                    detail += " from '" + tree.GetItemText(n.oldTreeItem) + "' by " +
                              std::to_string(n.action);
                }
                return detail;
            });
        }
        for (const int code : {TCN_SELCHANGING, TCN_SELCHANGE}) {
            // Logs the selection read at the time of the call. TCN_SELCHANGING therefore shows the
            // tab being left (0) and TCN_SELCHANGE the tab reached (1).
            LogNotify(kTabs, code, [this](const Notification&) {
                return " " + std::to_string(Item<TabControl>(kTabs).GetCurSel());
            });
        }
        // Logs n.mouseMessage and the link's character range, e.g. "513 4-18".
        LogNotify(kRich, EN_LINK, [](const Notification& n) {
            return " " + std::to_string(n.mouseMessage) + " " + std::to_string(n.range.start) +
                   "-" + std::to_string(n.range.end);
        });
    }

    // id and name are captured by value, so the handler stays valid after the constructor's loops
    // end.
    void LogCommand(int id, int code, std::string name) {
        OnCommand(id, code,
                  [this, id, name] { events.push_back(std::to_string(id) + " " + name); });
    }
    // Logs first and applies the veto second, so a refused notification still appears in the log.
    // When veto answers true, result is set to 1, and the tests show the pending list-view, tab or
    // check change then does not happen.
    void LogNotify(int id, int code, std::function<std::string(const Notification&)> detail) {
        OnNotify(id, code, [this, id, detail](Notification& n) {
            events.push_back(std::to_string(id) + " " + CodeName(n.code) + detail(n));
            if (veto && veto(n)) {
                n.result = 1;
            }
        });
    }

    // Lines in the order the handlers ran. Tests read and empty it through Take.
    Events events;
    // Refuses the changes it answers true for.
    std::function<bool(const Notification&)> veto;
};

// The sample dialog, shown modeless (activated: the focus is on the name
// edit), with the log emptied.
class SampleDialogTest : public ::testing::Test {
  protected:
    // Create with owner 0, then Show(SW_SHOW) activates the dialog. The assert pins the only
    // startup event to the name edit gaining focus, and the log is cleared so every test starts
    // from nothing.
    void SetUp() override {
        ASSERT_TRUE(dialog.Create(0));
        dialog.Show(SW_SHOW);
        ASSERT_EQ(dialog.events, (Events{"101 EN_SETFOCUS"}));
        dialog.events.clear();
    }
    // Returns the log so far and leaves it empty, so each EXPECT sees only what the preceding
    // actions caused.
    Events Take() { return std::exchange(dialog.events, {}); }

    // Declared before dialog, so the host is constructed first and destroyed last, outliving the
    // dialog's whole lifetime.
    testing::ScopedScriptedHost host;
    SampleDialog dialog;
};

TEST_F(SampleDialogTest, ButtonsCheckBoxesAndRadioGroups) {
    // Focus leaves the name edit before the click is delivered, so EN_KILLFOCUS comes ahead of
    // BN_CLICKED.
    dialog.Click(kApply);
    EXPECT_EQ(Take(), (Events{"101 EN_KILLFOCUS", "104 BN_CLICKED"}));

    // Tick clicks only when the box is not already in the wanted state. The second Tick therefore
    // logs nothing, while Click always toggles.
    dialog.Tick(kCheck, true);
    EXPECT_EQ(Take(), (Events{"106 BN_CLICKED"}));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), BST_CHECKED);
    dialog.Tick(kCheck, true);  // already so: no click
    EXPECT_TRUE(Take().empty());
    dialog.Click(kCheck);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kCheck), BST_UNCHECKED);
    Take();

    // Code sets a check without telling anyone; a click clears only its group.
    dialog.CheckDlgButton(kRadioX, BST_CHECKED);
    EXPECT_TRUE(Take().empty());
    dialog.Click(kRadioA);
    dialog.Click(kRadioB);
    EXPECT_EQ(Take(), (Events{"107 BN_CLICKED", "108 BN_CLICKED"}));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kRadioA), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(kRadioB), BST_CHECKED);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kRadioX, kRadioY), kRadioX);

    // What no user can do is refused and tells nobody anything.
    EXPECT_THROW(dialog.Tick(kRadioB, false), UserActionError);
    EXPECT_THROW(dialog.Click(kDisabled), UserActionError);
    EXPECT_THROW(dialog.Click(kHiddenButton), UserActionError);
    EXPECT_THROW(dialog.Click(kFrame), UserActionError);
    EXPECT_THROW(dialog.Click(999), UserActionError);
    EXPECT_THROW(dialog.Click(kRows), UserActionError);
    EXPECT_TRUE(Take().empty());

    // A disabled dialog takes nothing and shows the wait cursor.
    dialog.Enable(false);
    EXPECT_THROW(dialog.Click(kApply), UserActionError);
    EXPECT_EQ(CursorOver(*dialog.FindControl(kApply)), Cursor::Wait);
    dialog.Enable(true);
    EXPECT_EQ(CursorOver(dialog), Cursor::Arrow);
}

TEST_F(SampleDialogTest, EditsFilterTypingAndNotifyAsTheToolkitDoes) {
    // The whole string arrives as one change: a single EN_UPDATE/EN_CHANGE pair, not one per
    // character.
    dialog.Type(kName, "Ada");
    EXPECT_EQ(Take(), (Events{"101 EN_UPDATE", "101 EN_CHANGE"}));
    EXPECT_EQ(dialog.GetItemText(kName), "Ada");

    // Focus moves first; a number-only edit drops what is not a digit.
    dialog.Type(kCount, "12ab3");
    EXPECT_EQ(Take(),
              (Events{"101 EN_KILLFOCUS", "103 EN_SETFOCUS", "103 EN_UPDATE", "103 EN_CHANGE"}));
    EXPECT_EQ(dialog.GetItemText(kCount), "123");
    // Typing replaces the edit's text rather than adding to it. With a limit of 4, "123456" leaves
    // "1234", not "1231".
    dialog.Item<Edit>(kCount).SetLimitText(4);
    dialog.Type(kCount, "123456");
    EXPECT_EQ(dialog.GetItemText(kCount), "1234");
    Take();

    // The read-only edit and a button both refuse typing.
    EXPECT_THROW(dialog.Type(kNotes, "x"), UserActionError);
    EXPECT_THROW(dialog.Type(kApply, "x"), UserActionError);

    // A single-line edit takes the first line of what is typed into it.
    dialog.Type(kName, "one\ntwo");
    EXPECT_EQ(dialog.GetItemText(kName), "one");
    Take();

    // Text set by code: a single-line edit tells its parent, a multi-line
    // one does not.
    dialog.SetItemText(kName, "set");
    dialog.SetItemText(kNotes, "a\r\nb");
    EXPECT_EQ(Take(), (Events{"101 EN_UPDATE", "101 EN_CHANGE"}));
    EXPECT_EQ(dialog.GetItemText(kNotes), "a\r\nb");
    EXPECT_EQ(dialog.Item<Edit>(kNotes).LineCount(), 2);

    // "set" with [1,2) selected is "e". Replacing it with "ur" gives "s"+"ur"+"t" = "surt", and
    // the caret lands after the insertion at 1+2 = 3.
    auto& name = dialog.Item<Edit>(kName);
    name.SetSel(1, 2);
    name.ReplaceSel("ur");
    EXPECT_EQ(name.Text(), "surt");
    EXPECT_EQ(name.GetSel(), (CharRange{3, 3}));
    EXPECT_EQ(Take(), (Events{"101 EN_UPDATE", "101 EN_CHANGE"}));
}

// An edit used as a log: appends add in place, and past its line limit the
// oldest lines go, a quarter of the limit at once. A rich edit's effects go
// with their characters.
TEST_F(SampleDialogTest, AppendedLogsKeepTheirNewestLines) {
    // kNotes and kRich are both used through Edit&; the dynamic_cast below separates the rich one.
    for (const int id : {kNotes, kRich}) {
        SCOPED_TRACE(id);
        auto& log = dialog.Item<Edit>(id);
        log.SetText("");
        log.SetLineLimit(8);
        // Six 3-character lines make 18 characters. The trailing "\n" opens an empty seventh line,
        // hence LineCount 7. TextOrigin 0 means nothing has been cut yet.
        for (int i = 0; i < 6; ++i) {
            log.AppendText("l" + std::to_string(i) + "\n");
        }
        EXPECT_EQ(log.Text(), "l0\nl1\nl2\nl3\nl4\nl5\n");
        EXPECT_EQ(log.LineCount(), 7);
        EXPECT_EQ(log.TextOrigin(), 0u);
        auto* rich = dynamic_cast<RichEdit*>(&log);
        if (rich != nullptr) {
            // Line n starts at 3n, so "l5" covers 15 to 17.
            rich->SetSel(15, 17);  // "l5"
            rich->SetSelectionEffects(CFE_UNDERLINE, CFE_UNDERLINE);
        }
        const uint64_t generation = log.TextGeneration();

        // The ninth line passes the limit: three go, six stay.
        log.AppendText("l6\nl7\n");
        EXPECT_EQ(log.Text(), "l3\nl4\nl5\nl6\nl7\n");
        EXPECT_EQ(log.LineCount(), 6);
        EXPECT_EQ(log.TextOrigin(), 9u);
        EXPECT_EQ(log.TextGeneration(), generation);
        EXPECT_EQ(log.GetSel(), (CharRange{15, 15}));
        if (rich != nullptr) {
            EXPECT_EQ(rich->RangesWith(CFE_UNDERLINE), (std::vector<CharRange>{{6, 8}}));
        }

        // Text set by code is not cut, and starts the stream again.
        log.SetText("a\nb\nc\nd\ne\nf\ng\nh\ni\nj");
        EXPECT_EQ(log.LineCount(), 10);
        EXPECT_EQ(log.TextOrigin(), 0u);
        EXPECT_NE(log.TextGeneration(), generation);
    }
    // The plain edit tells its parent of each append, as of a replaced selection.
    EXPECT_EQ(std::count(dialog.events.begin(), dialog.events.end(), "102 EN_CHANGE"), 7);
}

TEST_F(SampleDialogTest, CombosAndListBoxes) {
    auto& combo = dialog.Item<ComboBox>(kCombo);
    // A list filled when it first drops down, as some dialogs do.
    dialog.OnCommand(kCombo, CBN_DROPDOWN, [&] {
        dialog.events.push_back("112 CBN_DROPDOWN");
        // Fills the list only while it is empty, so later drop-downs don't add the three items
        // again.
        if (combo.GetCount() == 0) {
            for (const char* item : {"alpha", "Beta", "gamma"}) {
                combo.AddString(item);
            }
        }
    });
    // The list is empty until the drop-down handler fills it, which is why Select must drop the
    // list before choosing index 1. kCombo is unsorted, so index 1 is "Beta".
    dialog.Select(kCombo, 1);
    EXPECT_EQ(Take(), (Events{"101 EN_KILLFOCUS", "112 CBN_SETFOCUS", "112 CBN_DROPDOWN",
                              "112 CBN_SELCHANGE Beta", "112 CBN_SELENDOK", "112 CBN_CLOSEUP"}));
    EXPECT_EQ(combo.GetCurSel(), 1);

    // Typing in a drop-down combo sends only edit notifications and leaves no item selected (-1).
    dialog.Type(kCombo, "delta");
    EXPECT_EQ(Take(), (Events{"112 CBN_EDITUPDATE", "112 CBN_EDITCHANGE"}));
    EXPECT_EQ(combo.Text(), "delta");
    EXPECT_EQ(combo.GetCurSel(), -1);

    // Dropping and closing with no choice gives SELENDCANCEL then CLOSEUP. Index 3 is past the
    // three items, so Select throws.
    dialog.DropDown(kCombo);
    EXPECT_EQ(Take(), (Events{"112 CBN_DROPDOWN", "112 CBN_SELENDCANCEL", "112 CBN_CLOSEUP"}));
    EXPECT_THROW(dialog.Select(kCombo, 3), UserActionError);
    Take();

    // Exact search ignores case and wraps round from the item after `start`.
    EXPECT_EQ(combo.FindStringExact(-1, "BETA"), 1);
    EXPECT_EQ(combo.FindStringExact(1, "alpha"), 0);
    EXPECT_EQ(combo.FindStringExact(-1, "bet"), -1);
    EXPECT_EQ(combo.FindString(-1, "GA"), 2);

    // A sorted drop-down list: no typing, choosing by text.
    auto& fruit = dialog.Item<ComboBox>(kDropList);
    // CBS_SORT orders case-insensitively: Apple, fig, pear. "Apple" comes first even though "pear"
    // was added first.
    for (const char* item : {"pear", "Apple", "fig"}) {
        fruit.AddString(item);
    }
    EXPECT_EQ(fruit.GetLBText(0), "Apple");
    EXPECT_EQ(fruit.GetLBText(2), "pear");
    EXPECT_THROW(dialog.Type(kDropList, "kiwi"), UserActionError);
    // Choose matches "FIG" regardless of case, selects index 1 and shows the stored text "fig".
    // Only the SELCHANGE line is checked.
    dialog.Choose(kDropList, "FIG");
    EXPECT_EQ(fruit.GetCurSel(), 1);
    EXPECT_EQ(fruit.Text(), "fig");
    const Events chosen = Take();
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), "113 CBN_SELCHANGE fig"), chosen.end());

    auto& list = dialog.Item<ListBox>(kListBox);
    list.AddString("one");
    list.AddString("two");
    // Focus leaves the drop list (113 CBN_KILLFOCUS) before LBN_SELCHANGE. Index 5 is past the two
    // items.
    dialog.Select(kListBox, 1);
    EXPECT_EQ(Take(), (Events{"113 CBN_KILLFOCUS", "114 LBN_SELCHANGE"}));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_THROW(dialog.Select(kListBox, 5), UserActionError);
}

TEST_F(SampleDialogTest, ListViewRowsChangeStateWithNotifications) {
    auto& rows = dialog.Item<ListView>(kRows);
    rows.InsertColumn(0, "Revision", 75);
    rows.InsertColumn(1, "Author", 150);
    for (const char* revision : {"1", "2", "3"}) {
        // Each insert at 0 pushes the rest down, giving rows "3", "2", "1".
        rows.InsertItem(0, revision);  // newest at the top
    }
    rows.SetItemText(0, 1, "ann");
    EXPECT_EQ(rows.GetItemText(0, 0), "3");
    EXPECT_EQ(rows.GetItemText(2, 0), "1");
    EXPECT_EQ(rows.GetItemText(0, 1), "ann");
    EXPECT_EQ(rows.Column(1).width, 150);
    EXPECT_TRUE(Take().empty());

    // In the logged states, 2 is the selected bit (SetItemState with LVIS_SELECTED below logs
    // 0->2), and the bit that makes 3 follows the focus. A plain click therefore takes a row from
    // 0 to 3.
    dialog.ClickRow(kRows, 2);
    EXPECT_EQ(Take(), (Events{"101 EN_KILLFOCUS", "115 LVN_ITEMCHANGING 2 0->3",
                              "115 LVN_ITEMCHANGED 2 0->3", "115 NM_CLICK 2"}));
    // The old row is cleared (3->0) before the new one is set.
    dialog.ClickRow(kRows, 0);
    EXPECT_EQ(Take(), (Events{"115 LVN_ITEMCHANGING 2 3->0", "115 LVN_ITEMCHANGED 2 3->0",
                              "115 LVN_ITEMCHANGING 0 0->3", "115 LVN_ITEMCHANGED 0 0->3",
                              "115 NM_CLICK 0"}));
    // Ctrl adds a row; the focus moves to it.
    dialog.CtrlClickRow(kRows, 1);
    EXPECT_EQ(Take(), (Events{"115 LVN_ITEMCHANGING 0 3->2", "115 LVN_ITEMCHANGED 0 3->2",
                              "115 LVN_ITEMCHANGING 1 0->3", "115 LVN_ITEMCHANGED 1 0->3",
                              "115 NM_CLICK 1"}));
    EXPECT_EQ(rows.SelectedRows(), (std::vector<int>{0, 1}));
    EXPECT_EQ(rows.GetNextItem(-1, LVNI_FOCUSED), 1);
    EXPECT_EQ(rows.GetNextItem(0, LVNI_SELECTED), 1);

    // A refused change does not happen; the others do.
    dialog.veto = [](const Notification& n) { return n.code == LVN_ITEMCHANGING && n.item == 2; };
    dialog.ClickRow(kRows, 2);
    EXPECT_TRUE(rows.SelectedRows().empty());
    dialog.veto = nullptr;
    Take();

    // Code that selects tells the parent too; one selection in a
    // single-selection list.
    rows.ModifyStyle(0, LVS_SINGLESEL);
    rows.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    rows.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Take(), (Events{"115 LVN_ITEMCHANGING 0 0->2", "115 LVN_ITEMCHANGED 0 0->2",
                              "115 LVN_ITEMCHANGING 0 2->0", "115 LVN_ITEMCHANGED 0 2->0",
                              "115 LVN_ITEMCHANGING 1 0->2", "115 LVN_ITEMCHANGED 1 0->2"}));
    EXPECT_EQ(rows.SelectedRows(), (std::vector<int>{1}));
    // Row 3 is past the three rows.
    EXPECT_THROW(dialog.ClickRow(kRows, 3), UserActionError);
}

TEST_F(SampleDialogTest, ListViewCheckBoxesAreStateImagesThatNotify) {
    auto& rows = dialog.Item<ListView>(kRows);
    rows.InsertColumn(0, "Item", 100);
    rows.InsertItem(-1, "a");
    rows.InsertItem(-1, "b");
    // Without LVS_EX_CHECKBOXES there is no box to set, so the call returns false.
    EXPECT_FALSE(rows.SetCheckState(0, true));  // no boxes yet
    rows.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    rows.InsertItem(-1, "c");
    // Turning the style on gives every row, including the two inserted before it, state image
    // 0x1000, which reads as unchecked.
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(rows.GetItemState(row, LVIS_STATEIMAGEMASK), 0x1000u) << row;
        EXPECT_FALSE(rows.GetCheckState(row)) << row;
    }
    EXPECT_TRUE(Take().empty());

    // Code and user alike change the state image, with the parent told; a
    // tick leaves the selection where it was.
    EXPECT_TRUE(rows.SetCheckState(0, true));
    dialog.ClickRow(kRows, 1);
    Take();
    // "rowtick 115 2" is the parsed text form of a tick. Row 2 goes from 4096 (0x1000) to 8192
    // (0x2000).
    ParseUserAction("rowtick 115 2")->ApplyTo(dialog);
    EXPECT_EQ(Take(),
              (Events{"115 LVN_ITEMCHANGING 2 4096->8192", "115 LVN_ITEMCHANGED 2 4096->8192"}));
    // Row 1 also carries the selection/focus value 3 from the click: 4099 = 4096+3 becomes 8195 =
    // 8192+3. The tick leaves those bits alone.
    UserAction::RowTick(kRows, 1, true).ApplyTo(dialog);
    EXPECT_EQ(Take(),
              (Events{"115 LVN_ITEMCHANGING 1 4099->8195", "115 LVN_ITEMCHANGED 1 4099->8195"}));
    EXPECT_EQ(rows.SelectedRows(), (std::vector<int>{1}));
    // A veto on every LVN_ITEMCHANGING stops the untick, so row 0 stays checked until the unvetoed
    // "rowuntick".
    dialog.veto = [](const Notification& n) { return n.code == LVN_ITEMCHANGING; };
    dialog.TickRow(kRows, 0, false);
    dialog.veto = nullptr;
    EXPECT_TRUE(rows.GetCheckState(0));
    ParseUserAction("rowuntick 115 0")->ApplyTo(dialog);
    EXPECT_FALSE(rows.GetCheckState(0));
    EXPECT_TRUE(rows.GetCheckState(2));

    const std::vector<std::string> view = RenderDialog(dialog);
    auto shows = [&](const std::string& text) {
        return std::any_of(view.begin(), view.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    // Rows are drawn with their box. The star marks row 1, which is both selected and focused
    // here.
    EXPECT_TRUE(shows("row 0: [ ] \"a\""));
    EXPECT_TRUE(shows("row 1*: [x] \"b\""));
    EXPECT_TRUE(shows("row 2: [x] \"c\""));

    EXPECT_THROW(dialog.TickRow(kRows, 3, true), UserActionError);
    // Without the style the boxes are gone, and no user can tick one.
    rows.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_FALSE(rows.GetCheckState(2));
    EXPECT_EQ(rows.GetItemState(2, LVIS_STATEIMAGEMASK), 0u);
    EXPECT_EQ(rows.GetItemState(1, LVIS_SELECTED), LVIS_SELECTED);
    EXPECT_THROW(dialog.TickRow(kRows, 1, true), UserActionError);
    const std::vector<std::string> plain = RenderDialog(dialog);
    EXPECT_TRUE(std::any_of(plain.begin(), plain.end(), [](const std::string& line) {
        return line.find("row 2: \"c\"") != std::string::npos;
    }));
}

TEST_F(SampleDialogTest, TreeViewExpandsSelectsAndTicks) {
    auto& tree = dialog.Item<TreeView>(kTree);
    ImageList images;
    for (const int icon : {1016, 1017, 1018}) {
        images.Add(icon);
    }
    tree.SetImageList(images);
    // The placeholder child gives trunk something to expand before its entries are known. readme
    // has no children.
    const TreeItem trunk = tree.InsertItem("trunk", 0, 1);
    tree.InsertItem("fetching folder...", 0, 0, trunk);
    const TreeItem readme = tree.InsertItem("readme", 2, 2);
    // A folder lists its entries when it is first opened.
    dialog.OnNotify(kTree, TVN_ITEMEXPANDING, [&](Notification& n) {
        dialog.events.push_back("116 TVN_ITEMEXPANDING " + tree.GetItemText(n.treeItem));
        const TreeItem first = tree.GetChildItem(n.treeItem);
        // Only the first opening finds the placeholder. It is swapped for "src" and "docs", which
        // TVI_SORT orders as docs, src.
        if (tree.GetItemText(first) == "fetching folder...") {
            tree.DeleteItem(first);
            for (const char* name : {"src", "docs"}) {
                tree.InsertItem(name, 0, 1, n.treeItem, TVI_SORT);
            }
        }
        // A result of 1 refuses the collapse. That is why the collapse at kTree below logs
        // TVN_ITEMEXPANDING with no TVN_ITEMEXPANDED, and trunk stays open.
        n.result = n.action == TVE_COLLAPSE ? 1 : 0;  // stays open
    });

    dialog.ExpandTreeItem(kTree, trunk);
    EXPECT_EQ(Take(), (Events{"101 EN_KILLFOCUS", "116 TVN_ITEMEXPANDING trunk",
                              "116 TVN_ITEMEXPANDED trunk"}));
    EXPECT_TRUE(tree.IsExpanded(trunk));
    ASSERT_EQ(tree.Children(trunk).size(), 2u);
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(trunk)), "docs");
    // An open item and an item without a button produce no notification.
    dialog.ExpandTreeItem(kTree, trunk);   // open already: nothing to click
    dialog.ExpandTreeItem(kTree, readme);  // no button
    dialog.ExpandTreeItem(kTree, trunk, false);
    EXPECT_EQ(Take(), (Events{"116 TVN_ITEMEXPANDING trunk"}));
    EXPECT_TRUE(tree.IsExpanded(trunk));

    // Path lookup ignores case and returns 0 when nothing matches. PathOf gives the stored case.
    const TreeItem src = tree.FindPath("TRUNK/Src");
    ASSERT_NE(src, 0u);
    EXPECT_EQ(tree.PathOf(src), "trunk/src");
    // Nothing was selected before, so the old text is ''. The user's click reports action 1, and
    // selecting by code below reports 0.
    dialog.ClickTreeItem(kTree, src);
    EXPECT_EQ(Take(), (Events{"116 TVN_SELCHANGING src from '' by 1",
                              "116 TVN_SELCHANGED src from '' by 1", "116 NM_CLICK src"}));
    // Selecting by code tells the parent as well, with an unknown cause.
    tree.SelectItem(readme);
    EXPECT_EQ(Take(), (Events{"116 TVN_SELCHANGING readme from 'src' by 0",
                              "116 TVN_SELCHANGED readme from 'src' by 0"}));
    // Expanding by code tells nobody.
    tree.Expand(trunk, TVE_COLLAPSE);
    EXPECT_FALSE(tree.IsExpanded(trunk));
    EXPECT_TRUE(Take().empty());

    dialog.TickTreeItem(kTree, src, true);
    EXPECT_EQ(Take(), (Events{"116 TVN_ITEMCHANGING src", "116 TVN_ITEMCHANGED src"}));
    EXPECT_TRUE(tree.GetCheck(src));
    // Taking the check-box style away and back leaves every box clear.
    tree.ModifyStyle(TVS_CHECKBOXES, 0);
    EXPECT_THROW(dialog.TickTreeItem(kTree, src, true), UserActionError);
    tree.ModifyStyle(0, TVS_CHECKBOXES);
    EXPECT_FALSE(tree.GetCheck(src));
    EXPECT_EQ(tree.GetItemImage(readme), 2);
    EXPECT_EQ(tree.GetImageList().icons, (std::vector<int>{1016, 1017, 1018}));
}

TEST_F(SampleDialogTest, TabsRichEditProgressAndAnimation) {
    auto& tabs = dialog.Item<TabControl>(kTabs);
    tabs.InsertItem(0, "File log");
    tabs.InsertItem(1, "Project history");
    // Focus leaves the name edit first. CHANGING reports the old tab 0 and SELCHANGE the new tab
    // 1. Selecting the current tab again sends nothing.
    dialog.Select(kTabs, 1);
    EXPECT_EQ(Take(), (Events{"101 EN_KILLFOCUS", "117 TCN_SELCHANGING 0", "117 TCN_SELCHANGE 1"}));
    dialog.Select(kTabs, 1);
    EXPECT_TRUE(Take().empty());
    // The refused TCN_SELCHANGING keeps tab 1. Take drops its log line.
    dialog.veto = [](const Notification& n) { return n.code == TCN_SELCHANGING; };
    dialog.Select(kTabs, 0);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    dialog.veto = nullptr;
    Take();

    auto& rich = dialog.Item<RichEdit>(kRich);
    rich.SetText("quiet");  // no event mask: no notification
    EXPECT_TRUE(Take().empty());
    rich.SetEventMask(ENM_CHANGE | ENM_LINK);
    rich.SetAutoUrlDetect(true);
    // With ENM_CHANGE in the mask, text set by code sends one EN_CHANGE, unlike the plain
    // multi-line edit.
    rich.SetText("see http://x.org/a, and 42\r\nbye");
    EXPECT_EQ(Take(), (Events{"118 EN_CHANGE"}));
    // Line breaks become one character, so positions line up with the text
    // taken without its carriage returns.
    EXPECT_EQ(rich.Text(), "see http://x.org/a, and 42\nbye");
    EXPECT_EQ(rich.Links(), (std::vector<CharRange>{{4, 18}}));

    // Clicking inside the link first moves focus to the rich edit, then sends EN_LINK twice, with
    // 513 and then 514, each carrying the whole link range.
    dialog.ClickLink(kRich, 6);
    EXPECT_EQ(Take(), (Events{"118 EN_SETFOCUS", "118 EN_LINK 513 4-18", "118 EN_LINK 514 4-18"}));
    // Effects set on a selection are not a change of the text.
    rich.SetSel(24, 26);
    rich.HideSelection(true);
    rich.SetSelectionEffects(CFE_LINK | CFE_UNDERLINE, CFE_LINK | CFE_UNDERLINE);
    rich.SetSel(0, 0);
    rich.HideSelection(false);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(rich.RangesWith(CFE_UNDERLINE), (std::vector<CharRange>{{24, 26}}));
    EXPECT_EQ(rich.EffectsAt(25) & CFE_UNDERLINE, CFE_UNDERLINE);
    EXPECT_EQ(rich.TextRange({24, 26}), "42");
    dialog.ClickLink(kRich, 25);
    EXPECT_EQ(Take(), (Events{"118 EN_LINK 513 24-26", "118 EN_LINK 514 24-26"}));
    // Position 1 is in "see", which is no link.
    EXPECT_THROW(dialog.ClickLink(kRich, 1), UserActionError);
    // Typing replaces the text and its effects.
    dialog.Type(kRich, "plain");
    EXPECT_EQ(Take(), (Events{"118 EN_CHANGE"}));
    EXPECT_TRUE(rich.RangesWith(CFE_UNDERLINE).empty());

    // SetPos returns the previous position (0). 150 is clamped to 100, the top of the range in
    // force here.
    auto& bar = dialog.Item<ProgressBar>(kProgress);
    EXPECT_EQ(bar.SetPos(150), 0);
    EXPECT_EQ(bar.GetPos(), 100);
    // The new range 10-20 clamps the current 100 down to 20, and -5 later rises to 10.
    bar.SetRange(10, 20);
    EXPECT_EQ(bar.GetPos(), 20);
    bar.SetPos(-5);
    EXPECT_EQ(bar.GetPos(), 10);
    bar.Enable(false);
    EXPECT_FALSE(bar.IsEnabled());

    auto& animation = dialog.Item<Animation>(kAnimation);
    // ACS_AUTOPLAY starts playback on Open. Stop leaves the opened resource in place.
    EXPECT_TRUE(animation.Open(1007));
    EXPECT_TRUE(animation.IsPlaying());  // ACS_AUTOPLAY
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_EQ(animation.OpenedResource(), 1007);
}

TEST_F(SampleDialogTest, ControlsMadeAtRunTimeWorkLikeTemplateOnes) {
    // Template places are dialog units: 6 x 13 pixels per 4 x 8 units at 8 points.
    EXPECT_EQ(dialog.FindControl(kName)->GetRect(), (Rect{75, 8, 150, 20}));
    EXPECT_TRUE(dialog.Item<StaticText>(kLabel).IsRightAligned());

    // Controls made at run time take pixel rectangles (the template rectangle is left empty), and
    // GetRect returns them unchanged.
    auto& label = dialog.CreateControl(
        {3000, ControlKind::Static, "Bug-ID / Issue-Number :", {}, SS_RIGHT}, Rect{5, 10, 310, 20});
    dialog.CreateControl({3001, ControlKind::Edit, "", {}, WS_BORDER | WS_TABSTOP},
                         Rect{320, 5, 100, 20});
    EXPECT_EQ(label.GetRect(), (Rect{5, 10, 310, 20}));
    EXPECT_TRUE(dialog.Item<StaticText>(3000).IsRightAligned());
    std::string seen;
    // The handler reads the full typed text. The edit has no ES_NUMBER, so the commas and spaces
    // stay.
    dialog.OnCommand(3001, EN_CHANGE, [&] { seen = dialog.GetItemText(3001); });
    dialog.Type(3001, "12, 34,");
    EXPECT_EQ(seen, "12, 34,");

    const std::vector<std::string> view = RenderDialog(dialog);
    auto shows = [&](const std::string& text) {
        for (const std::string& line : view) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    // A rendered line gives ID, kind, text and flags such as right alignment, focus or disabled
    // state.
    EXPECT_TRUE(shows("[3000] static \"Bug-ID / Issue-Number :\" (right)"));
    EXPECT_TRUE(shows("[3001] edit \"12, 34,\" (focus)"));
    EXPECT_TRUE(shows("[121] button \"Off\" (disabled)"));
    EXPECT_FALSE(shows("Secret"));  // hidden controls are not shown
}

}  // namespace
}  // namespace harbrook::ui
