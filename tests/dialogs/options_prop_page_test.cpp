// The "SVN options" page: what it shows for stored and absent settings and
// what OK stores, the progress delay in seconds and the delays it refuses,
// the commit-message choice, the languages of the catalogue folders, and
// that Cancel or an unshown page writes nothing.

#include "dialogs/options_prop_page.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "options_sheet_fixture.h"
#include "resources/options_prop_page_template.h"
#include "resources/tools_prop_page_template.h"
#include "ui/message_box.h"
#include "ui/notifications.h"

namespace harbrook::dialogs::testing {
namespace {

using namespace harbrook::resources;
using ::testing::ElementsAre;

// 2147483 is the largest number of seconds whose milliseconds, 2147483000, fit in a 32-bit signed
// number (at most 2147483647); 2147484 would give 2147484000.
constexpr char kRefusal[] = "Please enter a whole number of seconds from 0 to 2147483.";

// Each case gives the stored milliseconds (or absent), the text the edit shows, an optional typed
// text, and what OK leaves stored.
TEST_F(OptionsSheetTest, TheDelayIsShownInSecondsAndStoredInMilliseconds) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::string shown;
        std::optional<std::string> typed;
        std::string storedAfterOk;
    };
    // Seconds are whole, so 2500 ms shows "2", and OK without typing stores 2 × 1000 = 2000; the
    // half second is lost.
    const std::vector<Case> cases = {
        {"whole seconds are shown", "2500", "2", std::nullopt, "2000"},
        {"absent shows one second", std::nullopt, "1", std::nullopt, "1000"},
        {"a typed number", "2500", "2", "7", "7000"},
        {"the largest that fits", std::nullopt, "1", "2147483", "2147483000"},
        {"blanks around the number", std::nullopt, "1", " 3 ", "3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is deleted before each case so that the absent case really finds nothing and
        // no case inherits the previous one's result.
        const auto [key, value] = KeyOf("/PROGRESS/SHOWDELAY");
        platform::RegDeleteValue(platform::Hive::CurrentUser, key, value);
        if (c.stored) Store("/PROGRESS/SHOWDELAY", *c.stored);
        std::string shown;
        std::vector<UserAction> actions = {
            UserAction::Page(kOptionsPage), Look("delay", [&](ui::Dialog& d) {
                shown = ActivePage(d).GetItemText(kOptionsProgressDelay);
            })};
        // When nothing is typed, OK stores the number the page showed.
        if (c.typed) actions.push_back(UserAction::Type(kOptionsProgressDelay, *c.typed));
        actions.push_back(UserAction::Ok());
        RunSheet(std::move(actions));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Stored("/PROGRESS/SHOWDELAY"), c.storedAfterOk);
    }
    // No case here produces a message box.
    EXPECT_TRUE(Boxes().empty());
}

// Each bad text is refused on OK and again on switching pages, the sheet staying on the options
// page both times; only a valid "5" then lets OK through.
TEST_F(OptionsSheetTest, ADelayThatCannotBeStoredIsRefusedAndKeepsThePage) {
    // 3000000 seconds are 3000000000 ms, beyond a 32-bit signed number.
    for (const char* typed :
         {"3000000", "2147484", "99999999999999999999", "-1", "abc", "1.5", ""}) {
        SCOPED_TRACE(typed);
        // The stored 4000 is reset every round, so the final "5000" can only come from the
        // accepted "5".
        Store("/PROGRESS/SHOWDELAY", "4000");
        const size_t boxesBefore = Boxes().size();
        // Two answers are queued, one for the refused OK and one for the refused page change.
        Host().AnswerBox(kRefusal, ui::IDOK).AnswerBox(kRefusal, ui::IDOK);
        RunSheet(
            {UserAction::Page(kOptionsPage), UserAction::Type(kOptionsProgressDelay, typed),
             UserAction::Ok(),
             Look("still open on the page",
                  [](ui::Dialog& d) {
                      // HasEnded false shows that the refused OK did not close the sheet.
                      EXPECT_FALSE(d.HasEnded());
                      EXPECT_EQ(dynamic_cast<ui::PropertySheet&>(d).ActiveIndex(), kOptionsPage);
                  }),
             UserAction::Page(kToolsPage),
             Look("leaving refused",
                  [](ui::Dialog& d) {
                      // The page change was refused as well, so the active page is unchanged.
                      EXPECT_EQ(dynamic_cast<ui::PropertySheet&>(d).ActiveIndex(), kOptionsPage);
                  }),
             UserAction::Type(kOptionsProgressDelay, "5"), UserAction::Ok()});
        const std::vector<std::string> texts = BoxTexts();
        // Exactly two new boxes per bad text: one for OK, one for the page change.
        ASSERT_EQ(texts.size(), boxesBefore + 2);
        EXPECT_EQ(texts.back(), kRefusal);
        // Only the value that could be stored was.
        EXPECT_EQ(Stored("/PROGRESS/SHOWDELAY"), "5000");
    }
}

// With progress unticked the delay edit is disabled, and the out-of-range stored delay raises no
// box and is written back unchanged.
TEST_F(OptionsSheetTest, TheDelayCountsOnlyWhileProgressIsShown) {
    Store("/PROGRESS/SHOW", "0");
    // More seconds than the page can store: shown, but of no concern while unticked.
    Store("/PROGRESS/SHOWDELAY", "9999999999999");
    bool enabledAtStart = true;
    bool enabledWhenTicked = false;
    // The box is ticked and unticked again, so the edit's enabled state must follow the tick while
    // the page is open.
    RunSheet({UserAction::Page(kOptionsPage),
              Look("unticked",
                   [&](ui::Dialog& d) {
                       enabledAtStart =
                           ActivePage(d).FindControl(kOptionsProgressDelay)->IsEnabled();
                   }),
              UserAction::Tick(kOptionsShowProgress, true),
              Look("ticked",
                   [&](ui::Dialog& d) {
                       enabledWhenTicked =
                           ActivePage(d).FindControl(kOptionsProgressDelay)->IsEnabled();
                   }),
              UserAction::Tick(kOptionsShowProgress, false), UserAction::Ok()});
    EXPECT_FALSE(enabledAtStart);
    EXPECT_TRUE(enabledWhenTicked);
    EXPECT_TRUE(Boxes().empty());
    // OK leaves both settings exactly as stored, even though the delay could not have been typed
    // on the page.
    EXPECT_EQ(Stored("/PROGRESS/SHOW"), "0");
    EXPECT_EQ(Stored("/PROGRESS/SHOWDELAY"), "9999999999999");
}

// Each switch is given with its setting and whether it shows ticked when the setting is absent.
TEST_F(OptionsSheetTest, EverySwitchShowsItsDefaultAndStoresWhatIsTicked) {
    struct Box {
        int id;
        const char* setting;
        bool shownWhenAbsent;
    };
    const std::vector<Box> boxes = {
        {kOptionsShowProgress, "/PROGRESS/SHOW", true},
        {kOptionsAutoOnline, "/SVN/AUTOONLINE", true},
        {kOptionsRenameMonitor, "/SVN/RENAMEMONITOR", false},
        {kOptionsRemoveMonitor, "/SVN/REMOVEMONITOR", false},
        {kOptionsNetNet, "/SVN/NET_NET", false},
        {kOptionsNoAuthCache, "/SVN/NOTUSEAUTHCACHE", false},
        {kOptionsNoGraph, "/SVN/NOTSHOWGRAF", false},
        {kOptionsCheckExternals, "/SVN/CHECKEXTREV", false},
        {kOptionsCheckoutReadOnly, "/SVN/CHECKOUTREADONLY", true},
        {kOptionsServerStatus, "/SVN/SERVERSTATUS", false},
        {kOptionsCheckoutLocked, "/SVN/CHECKOUTLOCKED", true},
        {kOptionsConsiderLock, "/CONSIDER/LOCK", true},
        {kOptionsConsiderMod, "/CONSIDER/MOD", true},
        {kOptionsConsiderIde, "/CONSIDER/IDE", true},
        {kOptionsFakeStatus, "/SVN/FAKESTATUS", false},
        {kOptionsLaunchConflict, "/SVN/LAUNCHCONFLICT", true},
        {kOptionsReservedCheckout, "/SVN/RESERVEDCHECKOUT", false},
        {kOptionsReservedBinary, "/SVN/RESERVEDBINARY", true},
        {kOptionsSetNeedsLock, "/SVN/SETNEEDSLOCK", false},
        {kOptionsUpdateCheckout, "/SVN/UPDATECHECKOUT", false},
        {kOptionsUpdateBinaryCheckout, "/SVN/UPDATEBINARYCHECKOUT", true},
    };
    // Absent: each box shows its default; every box is then flipped.
    std::vector<UserAction> actions = {
        UserAction::Page(kOptionsPage), Look("defaults", [&](ui::Dialog& d) {
            for (const Box& box : boxes) {
                EXPECT_EQ(ActivePage(d).IsDlgButtonChecked(box.id) == ui::BST_CHECKED,
                          box.shownWhenAbsent)
                    << box.setting;
            }
        })};
    // Every box is set to the opposite of its default, so after OK default-on boxes must store "0"
    // and default-off boxes "1".
    for (const Box& box : boxes) actions.push_back(UserAction::Tick(box.id, !box.shownWhenAbsent));
    // The delay edit is off once progress is unticked; it still holds a valid number.
    actions.push_back(UserAction::Ok());
    RunSheet(std::move(actions));
    for (const Box& box : boxes) {
        EXPECT_EQ(Stored(box.setting), box.shownWhenAbsent ? "0" : "1") << box.setting;
    }

    // Only the exact text "1" is on.
    for (const Box& box : boxes) Store(box.setting, box.shownWhenAbsent ? "true" : "1");
    // Default-on boxes were given "true", which is not "1", so they show unticked; default-off
    // boxes were given "1" and show ticked. Each box therefore shows the opposite of its default,
    // and OK rewrites "true" as "0".
    RunSheet({UserAction::Page(kOptionsPage),
              Look("stored",
                   [&](ui::Dialog& d) {
                       for (const Box& box : boxes) {
                           EXPECT_EQ(ActivePage(d).IsDlgButtonChecked(box.id) == ui::BST_CHECKED,
                                     !box.shownWhenAbsent)
                               << box.setting;
                       }
                   }),
              UserAction::Ok()});
    for (const Box& box : boxes) {
        EXPECT_EQ(Stored(box.setting), box.shownWhenAbsent ? "0" : "1") << box.setting;
    }
}

// The stored number equals the item's index: never 0, when empty 1, always 2; an absent setting
// selects "when empty", index 1.
TEST_F(OptionsSheetTest, TheCommitMessageChoiceMapsToItsNumber) {
    struct Case {
        std::optional<std::string> stored;
        int selected;
        std::string chosen;
        std::string storedAfterOk;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 1, "never", "0"},
        {"2", 2, "when empty", "1"},
        {"0", 0, "always", "2"},
        {"1", 1, "", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent") + " then " + c.chosen);
        // The setting is never deleted between cases, so the absent case must stay first; each
        // later case stores its own value.
        if (c.stored) Store("/SVN/ASKMESSAGE", *c.stored);
        std::vector<std::string> items;
        // Starting at -2 tells a Look that never ran apart from -1, which means nothing is
        // selected.
        int selected = -2;
        std::vector<UserAction> actions = {
            UserAction::Page(kOptionsPage), Look("choices", [&](ui::Dialog& d) {
                items = ItemsOf(ActivePage(d), kOptionsAskMessage);
                selected = ActivePage(d).Item<ui::ComboBox>(kOptionsAskMessage).GetCurSel();
            })};
        // An empty choice means OK is pressed with the stored selection left as it is.
        if (!c.chosen.empty()) actions.push_back(UserAction::Choose(kOptionsAskMessage, c.chosen));
        actions.push_back(UserAction::Ok());
        RunSheet(std::move(actions));
        EXPECT_THAT(items, ElementsAre("never", "when empty", "always"));
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(Stored("/SVN/ASKMESSAGE"), c.storedAfterOk);
    }
}

// The page alone in a sheet, over a catalogue folder of the test's own.
class LanguageListTest : public OptionsSheetTest {
  protected:
    // The locale folder is not created here; the first language test relies on its absence.
    std::string Locale() const { return Folder() + "/locale"; }
    void MakeFolder(const std::string& name) {
        // MakeFolder fails unless the locale folder itself already exists.
        ASSERT_EQ(mkdir((Locale() + "/" + name).c_str(), 0700), 0);
    }
    void RunPage(std::vector<UserAction> actions) {
        // The page reads the given locale folder, and the sheet's title "Languages" is what ties
        // the queued actions to this sheet.
        CCvs2PropPage page(Provider(), Locale());
        ui::PropertySheet sheet("Languages");
        sheet.AddPage(page);
        Host().OnDialog("Languages", std::move(actions));
        sheet.DoModal();
        ASSERT_TRUE(Host().Failures().empty()) << Host().Failures().front();
    }
    // Offered records the combo's items and, if asked, its selection, then cancels so nothing is
    // stored.
    std::vector<std::string> Offered(int* selected = nullptr) {
        std::vector<std::string> items;
        RunPage({Look("languages",
                      [&](ui::Dialog& d) {
                          items = ItemsOf(ActivePage(d), kOptionsLanguage);
                          if (selected != nullptr) {
                              *selected =
                                  ActivePage(d).Item<ui::ComboBox>(kOptionsLanguage).GetCurSel();
                          }
                      }),
                 UserAction::Cancel()});
        return items;
    }
};

TEST_F(LanguageListTest, TheCatalogueFoldersGiveTheLanguages) {
    // No folder at all, then an empty one: English alone.
    EXPECT_THAT(Offered(), ElementsAre("en_US"));
    ASSERT_EQ(mkdir(Locale().c_str(), 0700), 0);
    int selected = -2;
    // An empty locale folder still offers English alone, and it is selected.
    EXPECT_THAT(Offered(&selected), ElementsAre("en_US"));
    EXPECT_EQ(selected, 0);

    // A two-letter folder gains its region; a plain file names no language,
    // not even one with a two-letter name.
    MakeFolder("pt_BR");
    MakeFolder("de");
    // Plain files, even with a two-letter name like "fr", are not languages.
    std::ofstream(Locale() + "/fr") << "not a catalogue\n";
    std::ofstream(Locale() + "/README") << "not a catalogue\n";
    // "de" gains its region as "de_DE" and "pt_BR" stays as it is; once a folder names a language,
    // en_US is no longer offered.
    EXPECT_THAT(Offered(), ElementsAre("de_DE", "pt_BR"));
}

TEST_F(LanguageListTest, TheStoredLanguageSelectsTheFirstEntryBeginningWithIt) {
    ASSERT_EQ(mkdir(Locale().c_str(), 0700), 0);
    // The folders de, pt and pt_BR give de_DE, pt_PT and pt_BR, in that order.
    for (const char* name : {"de", "pt", "pt_BR"}) MakeFolder(name);
    struct Case {
        std::optional<std::string> stored;
        int selected;
        std::optional<std::string> storedAfterOk;
    };
    // Matching ignores case and takes the first item that begins with the stored text: "PT" picks
    // pt_PT, not pt_BR, and OK stores "pt_PT"; "pt_b" picks pt_BR; "fr_FR" matches nothing and
    // stays stored.
    const std::vector<Case> cases = {
        {"PT", 1, "pt_PT"},
        {"pt_b", 2, "pt_BR"},
        {"de_DE", 0, "de_DE"},
        // English, the default, is not offered here: nothing is selected and
        // the setting stays as it was.
        {std::nullopt, -1, std::nullopt},
        {"fr_FR", -1, "fr_FR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("absent"));
        // /LANG is deleted each round so the absent case finds nothing stored.
        const auto [key, value] = KeyOf("/LANG");
        platform::RegDeleteValue(platform::Hive::CurrentUser, key, value);
        if (c.stored) Store("/LANG", *c.stored);
        int selected = -2;
        RunPage({Look("selected",
                      [&](ui::Dialog& d) {
                          EXPECT_THAT(ItemsOf(ActivePage(d), kOptionsLanguage),
                                      ElementsAre("de_DE", "pt_PT", "pt_BR"));
                          selected = ActivePage(d).Item<ui::ComboBox>(kOptionsLanguage).GetCurSel();
                      }),
                 UserAction::Ok()});
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(Stored("/LANG"), c.storedAfterOk);
    }
}

// Cancel after changes on both pages stores no setting; OK without ever showing the options page
// stores only the tools settings.
TEST_F(OptionsSheetTest, CancelAndPagesNeverShownWriteNothing) {
    const std::vector<std::string> optionSettings = {"/PROGRESS/SHOW", "/PROGRESS/SHOWDELAY",
                                                     "/SVN/ASKMESSAGE", "/LANG", "/SVN/FAKESTATUS"};
    const std::vector<std::string> toolSettings = {"/LAUNCHEXE", "/DIFF/DIFFTOOL",
                                                   "/DIFF/CONFPARAM", "/SVN/NONMODALVIEWCOMPARE"};
    // The non-modal tick is made on the page the sheet opens on, before moving to the options
    // page.
    RunSheet({UserAction::Tick(kToolsNonModal, true), UserAction::Page(kOptionsPage),
              UserAction::Type(kOptionsProgressDelay, "9"),
              UserAction::Tick(kOptionsFakeStatus, true),
              UserAction::Choose(kOptionsAskMessage, "always"), UserAction::Cancel()});
    for (const auto& names : {optionSettings, toolSettings}) {
        for (const std::string& name : names) EXPECT_EQ(Stored(name), std::nullopt) << name;
    }

    // OK on the tools page alone stores the tools only.
    RunSheet({UserAction::Ok()});
    for (const std::string& name : optionSettings) EXPECT_EQ(Stored(name), std::nullopt) << name;
    // The tools settings are written on OK even though nothing on that page was changed.
    for (const std::string& name : toolSettings) EXPECT_NE(Stored(name), std::nullopt) << name;
}

}  // namespace
}  // namespace harbrook::dialogs::testing
