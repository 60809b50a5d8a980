/*
 * Checks the settings layer against a per-test private registry: how setting names map to a key
 * and value name, what the table of known settings holds, how switches are read, and what reads
 * give when nothing is stored. It also covers writes and their failures, list settings, reading a
 * registry file written by hand, and seeing writes made by another process. Results are checked
 * both through the settings calls and through the raw registry calls RegGetText and RegEnumValues.
 * RunProbe starts a second process so that its writes can be observed from here.
 */
#include "infra/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include "infra/settings_registry.h"
#include "infra/startup.h"
#include "infra/test_mode.h"
#include "infra_test_support.h"
#include "platform/registry_store.h"

namespace harbrook::infra {
namespace {

using platform::Hive;
using ::testing::ElementsAre;
using testing::PrivateRegistry;
using testing::RunProbe;

// The raw current-user key behind the /SVN/ settings, used to check a write directly with
// RegGetText.
constexpr const char* kSvnKey = "Software\\Vestrel Software\\Harbrook\\SVN";

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The flag never turns off: in a process that switched it on, these
        // tests would read the in-memory table.
        ASSERT_FALSE(IsTestMode());
    }
    // Made afresh for each test; its user file is inspected and written below.
    PrivateRegistry registry_;
};

TEST(SettingMappingTest, SplitsTheNameAtItsLastSlash) {
    struct Case {
        const char* name;
        const char* key;
        const char* value;
    };
    for (const Case& c : {
             Case{"/SVN/FAKESTATUS", "Software\\Vestrel Software\\Harbrook\\SVN", "FAKESTATUS"},
             Case{"/LANG", "Software\\Vestrel Software\\Harbrook", "LANG"},
             Case{"/DIFF/CE_SUPPORTS_CM", "Software\\Vestrel Software\\Harbrook\\DIFF",
                  "CE_SUPPORTS_CM"},
         }) {
        // The part of the name before its last slash becomes a subkey below the program's key, and
        // the part after it becomes the value name. A one-part name such as /LANG maps to the
        // program's key itself.
        const SettingLocation location = MapSetting(c.name);
        EXPECT_EQ(location.key, c.key) << c.name;
        EXPECT_EQ(location.valueName, c.value) << c.name;
    }
    // A list setting maps to a whole key of its own; its items are the values in that key.
    EXPECT_EQ(MapSettingList("/SVN/KNOWNROOTS"),
              "Software\\Vestrel Software\\Harbrook\\SVN\\KNOWNROOTS");
}

TEST(SettingNamesTest, EveryNameIsUniqueAndHasOneOrTwoParts) {
    std::set<std::string_view> names;
    for (const Setting& setting : settings::kAll) {
        EXPECT_TRUE(names.insert(setting.name).second) << "twice: " << setting.name;
        ASSERT_FALSE(setting.name.empty());
        EXPECT_EQ(setting.name.front(), '/') << setting.name;
        const auto slashes = std::count(setting.name.begin(), setting.name.end(), '/');
        // One or two slashes are exactly the two forms MapSetting handles.
        EXPECT_TRUE(slashes == 1 || slashes == 2) << setting.name;
        if (setting.kind == SettingKind::Switch) {
            EXPECT_THAT(std::string(setting.fallback), ::testing::AnyOf("0", "1", ""))
                << setting.name;
        }
    }
}

TEST(SwitchTest, OnlyTheTextOneIsOn) {
    EXPECT_TRUE(IsSwitchOn("1"));
    // Only the exact text "1" is on: there is no trimming, no letter case rule and no numeric
    // parsing, so "01" and "2" are off.
    for (const char* off : {"0", "", "true", "TRUE", "yes", "on", " 1", "1 ", "01", "2", "-1"}) {
        EXPECT_FALSE(IsSwitchOn(off)) << '"' << off << '"';
    }
}

TEST_F(SettingsTest, WithoutAnyKeyEveryReadGivesItsDefault) {
    for (const Setting& setting : settings::kAll) {
        if (setting.kind == SettingKind::List) {
            std::vector<std::string> items{"kept"};
            // With nothing stored, the read answers false and the caller's list is left untouched.
            EXPECT_FALSE(GetSettingList(setting.name, items)) << setting.name;
            EXPECT_THAT(items, ElementsAre("kept")) << setting.name;
        } else {
            std::string value = "caller's default";
            EXPECT_FALSE(GetSetting(setting.name, value)) << setting.name;
            EXPECT_EQ(value, "caller's default");
            // SettingText falls back to the fallback text in the settings table.
            EXPECT_EQ(SettingText(setting), setting.fallback) << setting.name;
        }
    }
    // Reads must leave no hive file behind.
    EXPECT_FALSE(registry_.UserFileExists()) << "a read must not create the hive";
}

TEST_F(SettingsTest, WhatIsWrittenIsReadBackAndSwitchesAreOnOnlyForOne) {
    ASSERT_TRUE(SetSetting("/SVN/ASKMESSAGE", "2"));
    EXPECT_EQ(SettingText(settings::kAskMessage), "2");
    EXPECT_EQ(platform::RegGetText(Hive::CurrentUser, kSvnKey, "ASKMESSAGE"), "2");

    // SettingOn goes through the same rule as IsSwitchOn, so a stored "true" is off.
    ASSERT_TRUE(SetSetting("/SVN/FAKESTATUS", "true"));
    EXPECT_FALSE(SettingOn(settings::kFakeStatus));
    ASSERT_TRUE(SetSetting("/SVN/FAKESTATUS", "1"));
    EXPECT_TRUE(SettingOn(settings::kFakeStatus));

    // A stored empty text keeps the default of the call site.
    ASSERT_TRUE(SetSetting("/DIFF/DIFF2PARAM", ""));
    std::string value = "%first %second";
    EXPECT_FALSE(GetSetting("/DIFF/DIFF2PARAM", value));
    EXPECT_EQ(value, "%first %second");
    // A stored empty text counts as a failed read, so SettingOn uses its default: the table's
    // value for PROGRESS/SHOW, which is on, or the "0" passed by the caller.
    ASSERT_TRUE(SetSetting("/PROGRESS/SHOW", ""));
    EXPECT_TRUE(SettingOn(settings::kProgressShow));
    EXPECT_FALSE(SettingOn(settings::kProgressShow, "0"));
}

TEST_F(SettingsTest, AFailedWriteAnswersFalseAndKeepsTheOldValue) {
    ASSERT_TRUE(SetSetting("/LAUNCHEXE", "viewer"));
    // A value holding a newline is refused, and the earlier value stays readable.
    EXPECT_FALSE(SetSetting("/LAUNCHEXE", "two\nlines"));
    EXPECT_EQ(SettingText(settings::kLaunchExe), "viewer");

    // A hive whose folder cannot exist: a file stands in its place.
    testing::WriteBytes(registry_.UserFile() + ".blocker", "");
    // Points the user hive at a path below a regular file, where no folder can be created.
    const testing::ScopedEnv nowhere("HARBROOK_USER_REG",
                                     registry_.UserFile() + ".blocker/user.reg");
    EXPECT_FALSE(SetSetting("/LAUNCHEXE", "other"));
    EXPECT_FALSE(SetSettingList("/SVN/KNOWNROOTS", {"a"}));
    // Reads now go to the unreachable hive and give "", not the "viewer" stored before.
    EXPECT_EQ(SettingText(settings::kLaunchExe), "");
}

TEST_F(SettingsTest, SetSettingListReplacesTheWholeListAndSkipsEmptyItems) {
    ASSERT_TRUE(SetSettingList("/SVN/KNOWNROOTS", {"w", "x", "y", "z"}));
    // The second write drops all four old items. The empty item is skipped without leaving a gap,
    // so b is stored as value "1".
    ASSERT_TRUE(SetSettingList("/SVN/KNOWNROOTS", {"a", "", "b"}));

    const auto values =
        platform::RegEnumValues(Hive::CurrentUser, MapSettingList("/SVN/KNOWNROOTS"));
    ASSERT_TRUE(values.has_value());
    ASSERT_EQ(values->size(), 2u);
    EXPECT_EQ((*values)[0].first, "0");
    EXPECT_EQ((*values)[0].second, platform::RegValue(std::string("a")));
    EXPECT_EQ((*values)[1].first, "1");
    EXPECT_EQ((*values)[1].second, platform::RegValue(std::string("b")));

    // Reading appends to what the caller already holds.
    std::vector<std::string> items{"held"};
    EXPECT_TRUE(GetSettingList("/SVN/KNOWNROOTS", items));
    EXPECT_THAT(items, ElementsAre("held", "a", "b"));

    // An empty list is stored successfully and reads back as a successful read with no items.
    ASSERT_TRUE(SetSettingList("/SVN/KNOWNROOTS", {}));
    items.clear();
    EXPECT_TRUE(GetSettingList("/SVN/KNOWNROOTS", items));
    EXPECT_TRUE(items.empty());
}

TEST_F(SettingsTest, AnItemThatCannotBeStoredFailsTheList) {
    // One bad item makes the call answer false, but the items around it are still stored and read
    // back.
    EXPECT_FALSE(SetSettingList("/SVN/KNOWNMODULES", {"a", "bad\nitem", "c"}));
    std::vector<std::string> items;
    EXPECT_TRUE(GetSettingList("/SVN/KNOWNMODULES", items));
    EXPECT_THAT(items, ElementsAre("a", "c"));
}

// What a user writes by hand or exports from the registry editor: UTF-16
// with CRLF, other letter case, a number among the list items, a number
// where text is expected.
TEST_F(SettingsTest, ReadsAHandWrittenRegistryFile) {
    // Value names are matched without regard to case (fakestatus). A dword among the list items is
    // skipped, and a dword where text is expected leaves the default.
    registry_.WriteUserFile(platform::testing::Utf16le(platform::testing::WithCrlf(
        "Windows Registry Editor Version 5.00\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook]\n"
        "\"LANG\"=\"de_DE.UTF-8\"\n"
        "\"LAUNCHEXE\"=\"/usr/bin/svn-gui --open\"\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook\\SVN]\n"
        "\"fakestatus\"=\"1\"\n"
        "\"NET_NET\"=\"1\"\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook\\SVN\\KNOWNROOTS]\n"
        "\"0\"=\"file:///srv/one\"\n"
        "\"1\"=dword:00000005\n"
        "\"2\"=\"svn://host/two\"\n"
        "\n"
        "[HKEY_CURRENT_USER\\Software\\Vestrel Software\\Harbrook\\PROGRESS]\n"
        "\"SHOWDELAY\"=dword:000005dc\n")));

    EXPECT_EQ(SettingText(settings::kLaunchExe), "/usr/bin/svn-gui --open");
    EXPECT_TRUE(SettingOn(settings::kFakeStatus));
    std::vector<std::string> roots;
    EXPECT_TRUE(GetSettingList(settings::kKnownRoots.name, roots));
    EXPECT_THAT(roots, ElementsAre("file:///srv/one", "svn://host/two"));
    // Not text: a failed read, the default stays.
    EXPECT_EQ(SettingText(settings::kProgressShowDelay), "1500");

    // The start-up values come from the same hive; the language code keeps only the part of LANG
    // before the dot.
    const StartupValues startup = ReadStartupValues();
    EXPECT_EQ(startup.languageCode, "de_DE");
    EXPECT_EQ(startup.adminFolderName, "_svn");
}

// No cache: a change made by another process is seen at the next read.
TEST_F(SettingsTest, AnotherProcessesWriteIsSeenAtOnce) {
    // Each set run by infra_probe is visible at the very next SettingText, and a second set
    // overwrites the first.
    EXPECT_EQ(SettingText(settings::kDiffExe), "");
    auto run = RunProbe({"set", "/DIFF/DIFFEXE", "meld"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(SettingText(settings::kDiffExe), "meld");
    run = RunProbe({"set", "/DIFF/DIFFEXE", "kdiff3"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(SettingText(settings::kDiffExe), "kdiff3");
}

}  // namespace
}  // namespace harbrook::infra
