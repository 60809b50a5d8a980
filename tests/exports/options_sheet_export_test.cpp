// The options sheet from the three exports that show it: its pages (the
// file's first when one is named), over which window, and that a cancelled
// sheet stores nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harbrook/scc.h"
#include "ide_session_fixture.h"
#include "infra/settings.h"
#include "ui/dialog.h"
#include "ui/property_sheet.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::exports::testing {
namespace {

using component::testing::Svn;
using ::testing::ElementsAre;
using ui::UserAction;

// The sheet's caption. Each test registers its scripted actions with the host under it, once for
// every export that shows the sheet.
constexpr char kCaption[] = "Vestrel Kelderry properties";

class OptionsSheetExportTest : public IdeSessionTest {
  protected:
    // The tab captions of the sheet as shown, then Cancel.
    std::vector<UserAction> ReadTabsThenCancel() {
        // The custom step runs while the sheet is up, before Cancel closes it. The reference cast
        // throws std::bad_cast if what is shown under the caption is not a property sheet.
        return {UserAction::Custom("tabs",
                                   [this](ui::Dialog& shown) {
                                       auto& sheet = dynamic_cast<ui::PropertySheet&>(shown);
                                       // Cleared first so that each shown sheet replaces the
                                       // captions of the one before, since the test compares whole
                                       // vectors across three exports.
                                       tabs.clear();
                                       for (int i = 0; i < sheet.PageCount(); ++i) {
                                           tabs.push_back(sheet.Page(i).TabCaption());
                                       }
                                   }),
                UserAction::Cancel()};
    }
    // Captions of the last sheet read. An export that shows no sheet leaves the previous sheet's
    // captions here.
    std::vector<std::string> tabs;
};

TEST_F(OptionsSheetExportTest, TheOptionsCommandShowsFourPagesAndAFileAddsItsOwnFirst) {
    const std::vector<std::string> general = {"SVN executables", "SVN options", "Known lists",
                                              "About (copyrights)"};
    Host().OnDialog(std::string(kCaption), ReadTabsThenCancel());
    LPCMDOPTS options = nullptr;
    ASSERT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_OPTIONS, &options), SCC_OK);
    EXPECT_EQ(tabs, general);

    // A versioned file in a working copy, for the export that adds a page of its own.
    CommitFiles({{"trunk/a.c", "a\n"}});
    Svn({"checkout", "-q", Url("trunk"), Root() + "/wc"});
    Host().OnDialog(std::string(kCaption), ReadTabsThenCancel());
    ASSERT_EQ(SccProperties(Context(), IdeWindow(), (Root() + "/wc/a.c").c_str()), SCC_OK);
    // Five pages: the file's own "File info" first, then the same four as the options command, in
    // the same order.
    ASSERT_EQ(tabs.size(), 5u);
    EXPECT_EQ(tabs[0], "File info");
    EXPECT_EQ(std::vector<std::string>(tabs.begin() + 1, tabs.end()), general);

    Host().OnDialog(std::string(kCaption), ReadTabsThenCancel());
    PSccProperties();
    EXPECT_EQ(tabs, general);
    // The message is streamed only when the expectation fails, so front() is reached only when
    // there is at least one failure.
    EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
}

TEST_F(OptionsSheetExportTest, OkStoresWhatTheShownPagesHoldAndCancelNothing) {
    // The stored delay is in milliseconds (2500 here), while the page takes seconds.
    ASSERT_TRUE(infra::SetSetting("/PROGRESS/SHOWDELAY", "2500"));
    // The options page: the delay typed in seconds.
    Host().OnDialog(std::string(kCaption),
                    {UserAction::Page(1), UserAction::Type(1034, "7"), UserAction::Cancel()});
    LPCMDOPTS options = nullptr;
    // Typed 7 and then cancelled, so the setting must still read 2500 afterwards.
    ASSERT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_OPTIONS, &options), SCC_OK);
    std::string delay;
    ASSERT_TRUE(infra::GetSetting("/PROGRESS/SHOWDELAY", delay));
    EXPECT_EQ(delay, "2500");

    Host().OnDialog(std::string(kCaption),
                    {UserAction::Page(1), UserAction::Type(1034, "7"), UserAction::Ok()});
    ASSERT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_OPTIONS, &options), SCC_OK);
    ASSERT_TRUE(infra::GetSetting("/PROGRESS/SHOWDELAY", delay));
    // 7 seconds typed on the page and confirmed with OK is stored as 7 × 1000 = 7000 milliseconds.
    EXPECT_EQ(delay, "7000");
    EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
}

}  // namespace
}  // namespace harbrook::exports::testing
