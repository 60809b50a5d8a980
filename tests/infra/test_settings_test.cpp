/*
 * Checks the process-wide test settings table and ApplyTestOptions, which fills it. Lists are kept
 * as text in which each item is followed by ";". Get and GetList report whether a key is present
 * and leave the output alone when it is not. Kind 0 sets a text, 1 removes the setting, 2 appends
 * an item and 3 removes whole items; any other kind stops the batch and returns 0. In a loaded
 * library, test mode sends settings to this table instead of the registry.
 */
#include "infra/test_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "infra/process_tables.h"
#include "infra_test_support.h"
#include "platform/registry_store.h"

namespace harbrook::infra {
namespace {

using ::testing::ElementsAre;
using testing::PrivateRegistry;
using testing::ProbeLibrary;
using testing::TestFolder;

// The table is one instance shared by every test, so it is emptied before and after each test.
class TestSettingsTableTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearProcessTables(); }
    void TearDown() override { ClearProcessTables(); }
    TestSettingsTable& table_ = TestSettingsTable::Instance();
};

TEST_F(TestSettingsTableTest, KeepsListsAsItemsFollowedBySemicolons) {
    // The empty middle item is kept, which gives "a;;b;" with two semicolons in a row.
    table_.SetList("/SVN/KNOWNROOTS", {"a", "", "b"});
    EXPECT_EQ(table_.Find("/SVN/KNOWNROOTS"), "a;;b;");

    std::vector<std::string> items{"replaced"};
    // A successful GetList replaces what the vector held before.
    EXPECT_TRUE(table_.GetList("/SVN/KNOWNROOTS", items));
    EXPECT_THAT(items, ElementsAre("a", "", "b"));

    // A trailing piece without its ";" is not an item.
    table_.Set("/SVN/KNOWNMODULES", "x;y");
    items.clear();
    EXPECT_TRUE(table_.GetList("/SVN/KNOWNMODULES", items));
    EXPECT_THAT(items, ElementsAre("x"));

    std::vector<std::string> untouched{"kept"};
    // For an absent key GetList returns false and leaves the vector as it was.
    EXPECT_FALSE(table_.GetList("/absent", untouched));
    EXPECT_THAT(untouched, ElementsAre("kept"));
}

TEST_F(TestSettingsTableTest, AStoredEmptyTextIsAValue) {
    // A stored empty text counts as present, so Get returns true and overwrites "default".
    table_.Set("/LAUNCHEXE", "");
    std::string value = "default";
    EXPECT_TRUE(table_.Get("/LAUNCHEXE", value));
    EXPECT_EQ(value, "");
    value = "default";
    EXPECT_FALSE(table_.Get("/SVN/FAKESTATUS", value));
    EXPECT_EQ(value, "default");
}

TEST_F(TestSettingsTableTest, TestOptionsOfEveryKind) {
    struct Step {
        const char* key;
        const char* value;
        int32_t kind;
        std::optional<std::string> expected;  // of "/L" afterwards; nullopt: absent
    };
    // Trace: kind 2 appends "a;" and then "b;"; kind 3 removes "a" and leaves "b;"; removing an
    // absent "zz" changes nothing; removing "b" leaves "" and the key stays; kind 1 with a null
    // value drops the key; kind 2 on an absent key starts a new list.
    const Step steps[] = {
        {"/L", "a", 2, "a;"},
        {"/L", "b", 2, "a;b;"},
        {"/L", "a", 3, "b;"},
        {"/L", "zz", 3, "b;"},
        {"/L", "b", 3, ""},  // the setting stays, empty
        {"/L", "plain", 0, "plain"},
        {"/L", nullptr, 1, std::nullopt},
        {"/L", "c", 2, "c;"},  // a new list starts empty
        {"/L", "ab;a;", 0, "ab;a;"},
        {"/L", "a", 3, "ab;"},  // whole items only, not the "a" inside "ab"
    };
    for (const Step& step : steps) {
        const char* keys[] = {step.key};
        const char* values[] = {step.value};
        const int32_t kinds[] = {step.kind};
        // A batch whose every option is applied returns 1.
        ASSERT_EQ(ApplyTestOptions(1, keys, values, kinds), 1);
        EXPECT_EQ(table_.Find("/L"), step.expected)
            << "after kind " << step.kind << " " << (step.value ? step.value : "");
    }
    // A count of zero or below applies nothing and still counts as success.
    EXPECT_EQ(ApplyTestOptions(0, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(ApplyTestOptions(-3, nullptr, nullptr, nullptr), 1);
}

TEST_F(TestSettingsTableTest, AnUnknownKindStopsAtOnceAndKeepsWhatCameBefore) {
    const char* keys[] = {"/A", "/B", "/C"};
    const char* values[] = {"1", "2", "3"};
    // Kinds 4, -1 and 99 are all unknown. "/A" at index 0 is applied first, then the batch stops
    // at index 1.
    for (const int32_t bad : {4, -1, 99}) {
        ClearProcessTables();
        const int32_t kinds[] = {0, bad, 0};
        EXPECT_EQ(ApplyTestOptions(3, keys, values, kinds), 0) << bad;
        EXPECT_EQ(table_.Find("/A"), "1");
        EXPECT_EQ(table_.Find("/B"), std::nullopt);
        EXPECT_EQ(table_.Find("/C"), std::nullopt);
    }
    const int32_t kinds[] = {0, 0, 0};
    const char* missing[] = {"1", nullptr, "3"};
    // A null value for kind 0, or a null keys array, also makes the batch return 0.
    EXPECT_EQ(ApplyTestOptions(3, keys, missing, kinds), 0);
    EXPECT_EQ(ApplyTestOptions(1, nullptr, values, kinds), 0);
}

// The flag belongs to the loaded library: a fresh copy has it off, and once
// on, the settings no longer touch the registry.
TEST(TestModeTest, OnceOnTheSettingsLiveInMemory) {
    PrivateRegistry registry;
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());

    EXPECT_FALSE(library.IsTestMode());
    // Before test mode, settings go to the registry; the check further down finds "0" still stored
    // there.
    ASSERT_TRUE(library.SetSetting("/SVN/ASKMESSAGE", "0"));
    EXPECT_EQ(library.GetSetting("/SVN/ASKMESSAGE"), "0");

    library.SetTestMode();
    EXPECT_TRUE(library.IsTestMode());
    // After the switch, the in-memory table does not see what was written to the registry earlier.
    EXPECT_EQ(library.GetSetting("/SVN/ASKMESSAGE"), std::nullopt);
    ASSERT_TRUE(library.SetSetting("/SVN/ASKMESSAGE", "2"));
    EXPECT_EQ(library.GetSetting("/SVN/ASKMESSAGE"), "2");
    EXPECT_EQ(platform::RegGetText(platform::Hive::CurrentUser,
                                   "Software\\Vestrel Software\\Harbrook\\SVN", "ASKMESSAGE"),
              "0");

    const char* keys[] = {"/SVN/KNOWNROOTS", "/SVN/KNOWNROOTS"};
    const char* values[] = {"a", "b"};
    const int32_t kinds[] = {2, 2};
    // Two kind-2 options on the same key append in order, which gives "a;b;".
    EXPECT_EQ(library.TestSetOptions(2, keys, values, kinds), 1);
    EXPECT_EQ(library.GetSetting("/SVN/KNOWNROOTS"), "a;b;");

    // ClearTables empties the in-memory settings but leaves test mode on.
    library.ClearTables();
    EXPECT_EQ(library.GetSetting("/SVN/ASKMESSAGE"), std::nullopt);
    EXPECT_EQ(library.GetSetting("/SVN/KNOWNROOTS"), std::nullopt);
    EXPECT_TRUE(library.IsTestMode());
}

}  // namespace
}  // namespace harbrook::infra
