/*
 * Checks how the language code and the admin folder name are taken from registry text. The
 * language is the first five characters of LANG, and "en_US" when LANG is missing or empty. The
 * folder is "_svn" only for the exact text "1". A loaded probe library reads both values once, at
 * load time, so the registry has to be written before the library is loaded.
 */
#include "infra/startup.h"

#include <gtest/gtest.h>

#include "infra_test_support.h"
#include "platform/registry_store.h"

namespace harbrook::infra {
namespace {

using platform::Hive;
using testing::PrivateRegistry;
using testing::ProbeLibrary;
using testing::TestFolder;

// LANG is stored under this key, and NET_NET under its SVN subkey below.
constexpr const char* kRoot = "Software\\Vestrel Software\\Harbrook";
constexpr const char* kSvnKey = "Software\\Vestrel Software\\Harbrook\\SVN";

TEST(StartupTest, LanguageIsTheFirstFiveCharactersOfLang) {
    EXPECT_EQ(LanguageCodeFrom(std::nullopt), "en_US");
    EXPECT_EQ(LanguageCodeFrom(""), "en_US");
    // "de_DE@euro" is cut to its first five characters, "de_DE"; shorter values such as "de" or
    // "C" are kept whole.
    EXPECT_EQ(LanguageCodeFrom("de_DE@euro"), "de_DE");
    EXPECT_EQ(LanguageCodeFrom("de"), "de");
    EXPECT_EQ(LanguageCodeFrom("C"), "C");
}

TEST(StartupTest, OnlyExactlyOneSelectsTheUnderscoreFolder) {
    EXPECT_EQ(AdminFolderNameFrom("1"), "_svn");
    for (const char* other : {"0", "", "true", " 1", "11"}) {
        EXPECT_EQ(AdminFolderNameFrom(other), ".svn") << '"' << other << '"';
    }
    EXPECT_EQ(AdminFolderNameFrom(std::nullopt), ".svn");
}

TEST(StartupTest, WithoutAnyKeyTheDefaultsApply) {
    PrivateRegistry registry;
    // Nothing has been written to the registry here, so both defaults come back.
    const StartupValues values = ReadStartupValues();
    EXPECT_EQ(values.languageCode, "en_US");
    EXPECT_EQ(values.adminFolderName, ".svn");
}

// A freshly loaded library reads the values of load time and keeps them,
// whatever is written afterwards and whether or not test mode is on.
TEST(StartupTest, ValuesAreReadOncePerLoadStraightFromTheRegistry) {
    PrivateRegistry registry;
    // Both values are written before the library is loaded, because the library reads them during
    // its load.
    ASSERT_TRUE(platform::RegSetText(Hive::CurrentUser, kRoot, "LANG", "de_DE.UTF-8"));
    ASSERT_TRUE(platform::RegSetText(Hive::CurrentUser, kSvnKey, "NET_NET", "1"));
    TestFolder folder;
    ProbeLibrary library(folder.Path());
    ASSERT_TRUE(library.Loaded());
    library.SetTestMode();

    EXPECT_EQ(library.LanguageCode(), "de_DE");
    EXPECT_EQ(library.AdminFolderName(), "_svn");

    // New values written after the load change neither answer, even with test mode on.
    ASSERT_TRUE(platform::RegSetText(Hive::CurrentUser, kRoot, "LANG", "fr_FR"));
    ASSERT_TRUE(platform::RegSetText(Hive::CurrentUser, kSvnKey, "NET_NET", "0"));
    EXPECT_EQ(library.LanguageCode(), "de_DE");
    EXPECT_EQ(library.AdminFolderName(), "_svn");
}

}  // namespace
}  // namespace harbrook::infra
