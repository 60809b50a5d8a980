// The About page over a real Subversion client: the library's version line, the client's
// version text as the multi-line edit shows it, and the conversion of that text.

#include "dialogs/about_prop_page.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "dialogs/properties_sheet.h"
#include "infra/version_text.h"
#include "provider/provider_fixture.h"
#include "resources/about_prop_page_template.h"
#include "ui/property_sheet.h"
#include "ui/user_action.h"

namespace harbrook::dialogs {
namespace {

using namespace harbrook::resources;
using ui::UserAction;

// What the page shows.
struct Shown {
    std::string tab;
    std::string plugin;
    std::string client;
};

class AboutPropPageTest : public provider::testing::ProviderTest {
  protected:
    // Opens the sheet without a file on the About page and reads it.
    Shown Show(provider::CSccProvider& provider) {
        Shown shown;
        Host().OnDialog("Vestrel Kelderry properties",
                        {UserAction::Page(3),
                         UserAction::Custom(
                             "look",
                             [&](ui::Dialog& d) {
                                 const ui::PropertyPage& page =
                                     *dynamic_cast<ui::PropertySheet&>(d).ActivePage();
                                 shown = {page.TabCaption(), page.GetItemText(kAboutPluginVersion),
                                          page.GetItemText(kAboutClientVersion)};
                             }),
                         UserAction::Ok()});
        {
            const provider::testing::OperationScope operation(provider, true);
            ShowPropertiesSheet(provider, std::nullopt, 0);
        }
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        return shown;
    }
};

TEST_F(AboutPropPageTest, ShowsThePluginVersionAndTheClientsVersionText) {
    const provider::testing::ProviderPtr provider = MakeProvider();
    const Shown shown = Show(*provider);
    EXPECT_EQ(shown.tab, "About (copyrights)");
    ASSERT_NE(infra::VersionText(), "");
    EXPECT_EQ(shown.plugin, "Vestrel Harbrook plug-in version " + infra::VersionText());
    // The witness: the version the svn program reports, from the same libraries.
    const std::string svnVersion = component::testing::Svn({"--version", "--quiet"});
    const std::string number = svnVersion.substr(0, svnVersion.find_first_of("\r\n"));
    ASSERT_FALSE(number.empty());
    // One line today; how line ends and tabs are shown is the table below.
    EXPECT_TRUE(shown.client.ends_with(", Subversion library " + number)) << shown.client;
}

TEST_F(AboutPropPageTest, WithoutAClientComponentTheEditSaysTheVersionIsUnknown) {
    setenv("HARBROOK_COMPONENT", (Folder() + "/no component.so").c_str(), 1);
    const provider::testing::ProviderPtr provider = MakeProvider();
    const Shown shown = Show(*provider);
    EXPECT_EQ(shown.plugin, "Vestrel Harbrook plug-in version " + infra::VersionText());
    EXPECT_EQ(shown.client, "Can not retrieve svn version");
}

TEST(ClientVersionForDisplay, TurnsLineEndsAndTabsIntoWhatTheEditShows) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"1.14.2", "1.14.2"},
        {"a\nb\n", "a\r\nb\r\n"},
        {"\n\n", "\r\n\r\n"},
        {"a\r\nb", "a\r\nb"},
        {"x\tyz\t\tw", "x yz  w"},
        {"lib\t1.0\n\tdone", "lib 1.0\r\n done"},
    };
    for (const auto& [given, shown] : cases) {
        EXPECT_EQ(ClientVersionForDisplay(given), shown) << given;
    }
}

}  // namespace
}  // namespace harbrook::dialogs
