// The known lists page inside the options sheet: what it reads and shows, what each edit does to
// the list, the list box and the Apply button, and what reaches the user hive (read back straight
// from the hive file) after Apply, OK and Cancel.

#include "dialogs/lists_prop_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/properties_sheet.h"
#include "platform/registry_store.h"
#include "platform/test_files.h"
#include "provider/provider_fixture.h"
#include "resources/lists_prop_page_template.h"
#include "ui/combo_box.h"
#include "ui/command_ids.h"
#include "ui/list_box.h"
#include "ui/property_sheet.h"
#include "ui/user_action.h"

namespace harbrook::dialogs {
namespace {

using namespace harbrook::resources;
using platform::Hive;
using ui::UserAction;
using Texts = std::vector<std::string>;

// The scripted host hands the actions to the dialog whose caption matches this one.
constexpr char kSheet[] = "Vestrel Kelderry properties";
constexpr int kListsPage = 2;  // without a file: tools, options, known lists, about
constexpr char kRootsKey[] = "Software\\Vestrel Software\\Harbrook\\SVN\\KNOWNROOTS";
constexpr char kModulesKey[] = "Software\\Vestrel Software\\Harbrook\\SVN\\KNOWNMODULES";

// The list as stored: the text values "0", "1", ... of its key; nothing when the key is missing.
std::optional<Texts> Stored(const char* key) {
    // A missing key gives nullopt, while an existing key with no values gives an empty list, so
    // "never written" can be told apart from "written empty".
    if (!platform::RegKeyExists(Hive::CurrentUser, key)) return std::nullopt;
    Texts items;
    // Values are read as "0", "1", ... until the first name that is missing, so a gap in the
    // numbering ends the list there.
    while (auto item = platform::RegGetText(Hive::CurrentUser, key, std::to_string(items.size()))) {
        items.push_back(*item);
    }
    return items;
}

// Writes values "0" to "n-1" only. Values with higher numbers left from an earlier write are not
// removed.
void Store(const char* key, const Texts& items) {
    for (size_t at = 0; at < items.size(); ++at) {
        ASSERT_TRUE(platform::RegSetText(Hive::CurrentUser, key, std::to_string(at), items[at]));
    }
}

// What the page shows at one moment.
struct Seen {
    // The text currently chosen in the type combo box, "Known Roots" or "Known Modules".
    std::string type;
    Texts entries;
    // Row index of the list box selection; -1 means no row is selected.
    int selected = -1;
    std::string edit;
    // Whether the sheet's Apply button is enabled. The tests expect it to be on exactly when the
    // shown lists differ from what was loaded.
    bool applyOn = false;
    // The defaulted comparison lets EXPECT_EQ compare all five fields at once.
    bool operator==(const Seen&) const = default;
};

// gtest calls this to print a Seen in failure messages, so a mismatch shows every field.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{type " << seen.type << ", entries";
    for (const auto& entry : seen.entries) *out << " [" << entry << "]";
    *out << ", selected " << seen.selected << ", edit [" << seen.edit << "], apply " << seen.applyOn
         << "}";
}

Seen SeenOn(ui::Dialog& dialog) {
    // The dialog a custom action receives is the whole sheet. The lists live on its active page,
    // while Apply belongs to the sheet itself.
    auto& sheet = dynamic_cast<ui::PropertySheet&>(dialog);
    const ui::Dialog& page = *sheet.ActivePage();
    const auto& type = page.Item<ui::ComboBox>(kListsType);
    const auto& entries = page.Item<ui::ListBox>(kListsEntries);
    Seen seen{type.GetLBText(type.GetCurSel()),
              {},
              entries.GetCurSel(),
              page.GetItemText(kListsEdit),
              sheet.FindControl(ui::ID_APPLY_NOW)->IsEnabled()};
    for (int at = 0; at < entries.GetCount(); ++at) seen.entries.push_back(entries.GetText(at));
    return seen;
}

// Captures `into` by reference, so the Seen must outlive the Run call that plays the script.
UserAction Look(Seen& into) {
    return UserAction::Custom("look", [&into](ui::Dialog& d) { into = SeenOn(d); });
}

class ListsPropPageTest : public provider::testing::ConnectedProviderTest {
  protected:
    void SetUp() override {
        ConnectedProviderTest::SetUp();
        // The provider is started only after the base SetUp has prepared the fixture.
        StartProvider();
    }

    // Opens the sheet without a file, goes to the known lists page and does `actions` there.
    void Run(std::vector<UserAction> actions) {
        // Every script starts by switching to the known lists page, so the callers' actions all
        // act on that page.
        actions.insert(actions.begin(), UserAction::Page(kListsPage));
        // The actions are registered before the sheet is shown. The host plays them while
        // ShowPropertiesSheet runs modally.
        Host().OnDialog(kSheet, std::move(actions));
        {
            // As the options command runs it: one modal operation.
            const provider::testing::OperationScope operation(Provider(), true);
            // No file is passed (nullopt), which gives the page order noted at kListsPage.
            ShowPropertiesSheet(Provider(), std::nullopt, 0);
        }
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
    }
};

// Roots are stored as two entries and modules as two. Selecting row 1 copies that row into the
// edit. Switching to modules keeps index 1 and the edit's text, and Cancel ends it.
TEST_F(ListsPropPageTest, ShowsTheRootsFirstAndEitherListWithItsChosenEntryInTheEdit) {
    Store(kRootsKey, {"svn://one/repo", "file:///srv/two"});
    Store(kModulesKey, {"trunk/app", "lib"});
    Seen start, chosen, modules;
    std::string tab;
    Run({UserAction::Custom("tab",
                            [&](ui::Dialog& d) {
                                tab =
                                    dynamic_cast<ui::PropertySheet&>(d).ActivePage()->TabCaption();
                            }),
         Look(start), UserAction::Select(kListsEntries, 1), Look(chosen),
         UserAction::Choose(kListsType, "Known Modules"), Look(modules), UserAction::Cancel()});
    EXPECT_EQ(tab, "Known lists");
    // Freshly opened: roots shown, nothing selected, edit empty, Apply off.
    EXPECT_EQ(start, (Seen{"Known Roots", {"svn://one/repo", "file:///srv/two"}, -1, "", false}));
    EXPECT_EQ(
        chosen,
        (Seen{"Known Roots", {"svn://one/repo", "file:///srv/two"}, 1, "file:///srv/two", false}));
    // The selection index stays where it is still valid; the edit keeps its text.
    EXPECT_EQ(modules, (Seen{"Known Modules", {"trunk/app", "lib"}, 1, "file:///srv/two", false}));
}

// Each case starts from roots a, b, c. Add ignores empty text and exact duplicates but takes a
// case-only difference. Replace needs a selection, non-empty text and a new value. Delete keeps
// the index on the next row, or clears it after the last row. Up and Down move the row and the
// selection with it, and do nothing at the edges.
TEST_F(ListsPropPageTest, EachEditChangesTheListOnlyWhereItApplies) {
    const Texts start = {"a", "b", "c"};
    struct Case {
        const char* name;
        std::vector<UserAction> actions;
        Texts entries;
        int selected;
    };
    const auto select = [](int row) { return UserAction::Select(kListsEntries, row); };
    const auto type = [](const char* text) { return UserAction::Type(kListsEdit, text); };
    const auto click = [](int id) { return UserAction::Click(id); };
    const std::vector<Case> cases = {
        {"add a new text", {type("d"), click(kListsAdd)}, {"a", "b", "c", "d"}, -1},
        {"add an exact duplicate", {type("b"), click(kListsAdd)}, start, -1},
        {"add differs in case only", {type("B"), click(kListsAdd)}, {"a", "b", "c", "B"}, -1},
        {"add an empty text", {type(""), click(kListsAdd)}, start, -1},
        {"replace the selected", {select(1), type("x"), click(kListsReplace)}, {"a", "x", "c"}, 1},
        {"replace without a selection", {type("x"), click(kListsReplace)}, start, -1},
        {"replace with an empty text", {select(1), type(""), click(kListsReplace)}, start, 1},
        {"replace with the same text", {select(1), type("b"), click(kListsReplace)}, start, 1},
        {"delete selects the next", {select(1), click(kListsDelete)}, {"a", "c"}, 1},
        {"delete the last selects none", {select(2), click(kListsDelete)}, {"a", "b"}, -1},
        {"delete without a selection", {click(kListsDelete)}, start, -1},
        {"up", {select(2), click(kListsUp)}, {"a", "c", "b"}, 1},
        {"up at the top", {select(0), click(kListsUp)}, start, 0},
        {"down", {select(0), click(kListsDown)}, {"b", "a", "c"}, 1},
        {"down at the bottom", {select(2), click(kListsDown)}, start, 2},
        {"down twice", {select(0), click(kListsDown), click(kListsDown)}, {"b", "c", "a"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The modules key is absent at this point, because the previous case deleted the parent
        // key.
        Store(kRootsKey, start);
        Seen seen;
        std::vector<UserAction> actions = c.actions;
        actions.push_back(Look(seen));
        actions.push_back(UserAction::Ok());
        Run(std::move(actions));
        // A case counts as a change only when the resulting list differs. So replacing "b" with
        // "b" leaves Apply off and writes nothing.
        const bool changed = c.entries != start;
        EXPECT_EQ(seen.entries, c.entries);
        EXPECT_EQ(seen.selected, c.selected);
        EXPECT_EQ(seen.applyOn, changed);
        // Comparing the optional with a list also requires the roots key to exist after OK.
        EXPECT_EQ(Stored(kRootsKey), c.entries);
        // An untouched page writes nothing, not even the other list.
        EXPECT_EQ(Stored(kModulesKey).has_value(), changed);
        // Removes both lists so the next case starts again from a bare hive. ASSERT stops the loop
        // if this fails.
        ASSERT_TRUE(platform::RegDeleteTree(Hive::CurrentUser,
                                            "Software\\Vestrel Software\\Harbrook\\SVN"));
    }
}

// Roots r1, r2: select r2, Up gives r2, r1, then adding r3 gives r2, r1, r3. Modules m1, m2, m3:
// deleting row 0 leaves m2, m3 with row 0 (m2) selected, and replacing it with m0 gives m0, m3.
// Apply writes both lists.
TEST_F(ListsPropPageTest, ApplyWritesBothListsInTheirOrderAndCancelAfterwardsKeepsThem) {
    Store(kRootsKey, {"r1", "r2"});
    Store(kModulesKey, {"m1", "m2", "m3"});
    std::optional<Texts> rootsAtApply, modulesAtApply;
    Seen afterApply;
    Run({UserAction::Select(kListsEntries, 1), UserAction::Click(kListsUp),
         UserAction::Type(kListsEdit, "r3"), UserAction::Click(kListsAdd),
         UserAction::Choose(kListsType, "Known Modules"), UserAction::Select(kListsEntries, 0),
         UserAction::Click(kListsDelete), UserAction::Type(kListsEdit, "m0"),
         UserAction::Click(kListsReplace), UserAction::Click(ui::ID_APPLY_NOW),
         UserAction::Custom("stored",
                            [&](ui::Dialog&) {
                                rootsAtApply = Stored(kRootsKey);
                                modulesAtApply = Stored(kModulesKey);
                            }),
         Look(afterApply), UserAction::Cancel()});
    EXPECT_EQ(rootsAtApply, (Texts{"r2", "r1", "r3"}));
    EXPECT_EQ(modulesAtApply, (Texts{"m0", "m3"}));
    // A successful Apply turns the button off again.
    EXPECT_FALSE(afterApply.applyOn);
    // The Cancel that follows Apply does not undo what Apply wrote.
    EXPECT_EQ(Stored(kRootsKey), (Texts{"r2", "r1", "r3"}));
    EXPECT_EQ(Stored(kModulesKey), (Texts{"m0", "m3"}));
}

TEST_F(ListsPropPageTest, CancelWritesNothing) {
    Store(kRootsKey, {"r1", "r2"});
    Store(kModulesKey, {"m1"});
    // The raw bytes of the hive file are taken so the test can check it is not rewritten at all,
    // not merely left with equal lists.
    const std::string hive = platform::RegHiveFile(Hive::CurrentUser);
    const std::string before = platform::testing::ReadBytes(hive);
    // Edits are made on both lists, then the sheet is cancelled without Apply.
    Run({UserAction::Select(kListsEntries, 0), UserAction::Click(kListsDelete),
         UserAction::Type(kListsEdit, "r9"), UserAction::Click(kListsAdd),
         UserAction::Choose(kListsType, "Known Modules"), UserAction::Type(kListsEdit, "m9"),
         UserAction::Click(kListsAdd), UserAction::Cancel()});
    EXPECT_EQ(platform::testing::ReadBytes(hive), before);
}

// The page is opened and closed with OK without any edit. Meanwhile the roots key is rewritten, as
// another process would do it.
TEST_F(ListsPropPageTest, AnUntouchedPageLeavesWhatAnotherProcessStoredMeanwhile) {
    Store(kRootsKey, {"r1"});
    Run({UserAction::Custom("elsewhere",
                            [](ui::Dialog&) {
                                Store(kRootsKey, {"new", "r1"});
                            }),
         UserAction::Ok()});
    // OK on an untouched page does not overwrite that newer list with the one the page loaded.
    EXPECT_EQ(Stored(kRootsKey), (Texts{"new", "r1"}));
}

TEST_F(ListsPropPageTest, ListsTheHiveDidNotTakeAreWrittenAgainByOk) {
    Store(kRootsKey, {"r1"});
    const std::string hive = platform::RegHiveFile(Hive::CurrentUser);
    // A hive file below a plain file can be neither read nor written, even by root.
    const std::string blocked = Folder() + "/plain/user.reg";
    // An empty file named "plain" makes "plain/user.reg" impossible to create or open.
    platform::testing::WriteBytes(Folder() + "/plain", "");
    std::optional<Texts> afterFailedApply;
    // The hive variable is pointed at the blocked path just before Apply, so that Apply's write
    // fails.
    Run({UserAction::Type(kListsEdit, "r2"), UserAction::Click(kListsAdd),
         UserAction::Custom("block",
                            [&](ui::Dialog&) { setenv("HARBROOK_USER_REG", blocked.c_str(), 1); }),
         UserAction::Click(ui::ID_APPLY_NOW),
         UserAction::Custom("unblock",
                            [&](ui::Dialog&) {
                                // The variable is set back to the real hive before reading, so
                                // afterFailedApply shows what the real hive held after the failed
                                // Apply.
                                setenv("HARBROOK_USER_REG", hive.c_str(), 1);
                                afterFailedApply = Stored(kRootsKey);
                            }),
         UserAction::Ok()});
    EXPECT_EQ(afterFailedApply, (Texts{"r1"}));
    // OK then writes r2: the failed Apply left the page still counted as changed.
    EXPECT_EQ(Stored(kRootsKey), (Texts{"r1", "r2"}));
}

}  // namespace
}  // namespace harbrook::dialogs
