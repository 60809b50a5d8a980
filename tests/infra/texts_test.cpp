#include "infra/texts.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <string>

#include "infra_test_support.h"
#include "platform/registry_store.h"

namespace harbrook::infra {
namespace {

using platform::Hive;
using testing::PrivateRegistry;
using testing::ProbeLibrary;
using testing::RunProbe;
using testing::ScopedEnv;
using testing::TestFolder;

constexpr const char* kRoot = "Software\\Vestrel Software\\Harbrook";

// A folder with a copy of the probe library and the built catalogues beside
// it, as the provider is installed.
class InstalledCopy {
  public:
    explicit InstalledCopy(bool withCatalogues = true) {
        if (withCatalogues) {
            std::filesystem::copy(BUILT_CATALOGUES, folder_.Path() + "/locale",
                                  std::filesystem::copy_options::recursive);
        }
    }
    const std::string& Folder() const { return folder_.Path(); }
    std::string LibraryPath() const {
        const std::string path = folder_.Path() + "/libinfra_probe.so";
        if (!std::filesystem::exists(path)) {
            std::filesystem::copy_file(INFRA_PROBE_LIB, path);
        }
        return path;
    }

  private:
    TestFolder folder_;
};

void SetLanguage(const char* code) {
    ASSERT_TRUE(platform::RegSetText(Hive::CurrentUser, kRoot, "LANG", code));
}

// The host runs in "C", as a program does that never called setlocale; its
// own catalogue and its locales must be as they were after each lookup.
TEST(TextsTest, TranslatesForTheChosenLanguageAndLeavesTheHostAlone) {
    PrivateRegistry registry;
    SetLanguage("de_DE");
    const ScopedEnv language("LANGUAGE", std::nullopt);
    InstalledCopy installed;
    ProbeLibrary library(installed.Folder());
    ASSERT_TRUE(library.Loaded());
    ASSERT_STREQ(setlocale(LC_ALL, nullptr), "C");

    ASSERT_NE(bindtextdomain("hostapp", HOST_CATALOGUES), nullptr);
    bind_textdomain_codeset("hostapp", "UTF-8");

    EXPECT_STREQ(library.Tr("SVN error"), "SVN-Fehler");
    EXPECT_STREQ(library.Tr("Cannot create SVNClient"), "SVNClient kann nicht erstellt werden");
    // Non-ASCII letters arrive as UTF-8, not as "?", in a "C" host.
    EXPECT_STREQ(library.Tr("Merged"), "Zusammengef\xC3\xBChrt");
    EXPECT_STREQ(library.Tr("No translation for this one"), "No translation for this one");

    EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C");
    EXPECT_EQ(uselocale(nullptr), LC_GLOBAL_LOCALE);
    EXPECT_STREQ(textdomain(nullptr), "messages");
    EXPECT_STREQ(dgettext("hostapp", "Hello"), "Hello");
    EXPECT_STREQ(dgettext("SVN", "SVN error"), "SVN error");

    // A host thread that translates its own texts into German through a
    // locale of its own keeps that locale and its own translations.
    const locale_t hostLocale = newlocale(LC_MESSAGES_MASK, "de_DE.UTF-8", nullptr);
    ASSERT_NE(hostLocale, nullptr);
    const locale_t before = uselocale(hostLocale);
    EXPECT_STREQ(dgettext("hostapp", "Hello"), "Hallo");
    EXPECT_STREQ(library.Tr("SVN error"), "SVN-Fehler");
    EXPECT_EQ(uselocale(nullptr), hostLocale);
    EXPECT_STREQ(dgettext("hostapp", "SVN error"), "Fehler des Gastgebers");
    uselocale(before);
    freelocale(hostLocale);
}

TEST(TextsTest, EmptyAndNullTextsGiveEmptyText) {
    PrivateRegistry registry;
    SetLanguage("de_DE");
    InstalledCopy installed;
    ProbeLibrary library(installed.Folder());
    ASSERT_TRUE(library.Loaded());
    // The empty key would fetch the catalogue's header.
    EXPECT_STREQ(library.Tr(""), "");
    EXPECT_STREQ(library.Tr(nullptr), "");
}

TEST(TextsTest, AnUntranslatedTextOutlivesTheCallersString) {
    PrivateRegistry registry;
    InstalledCopy installed;
    ProbeLibrary library(installed.Folder());
    ASSERT_TRUE(library.Loaded());
    const char* kept;
    {
        std::string temporary = "Built at run time";
        kept = library.Tr(temporary.c_str());
        temporary.assign(temporary.size(), '#');
    }
    EXPECT_STREQ(kept, "Built at run time");
    EXPECT_EQ(library.Tr("Built at run time"), kept);
}

TEST(TextsTest, WithoutCataloguesTextsStayEnglish) {
    PrivateRegistry registry;
    SetLanguage("de_DE");
    const ScopedEnv language("LANGUAGE", std::nullopt);
    InstalledCopy bare(/*withCatalogues=*/false);
    ProbeLibrary library(bare.Folder());
    ASSERT_TRUE(library.Loaded());
    EXPECT_STREQ(library.Tr("SVN error"), "SVN error");
}

// glibc keeps the answers of a language per process, so each LANGUAGE value
// is looked up in a process of its own.
TEST(TextsTest, ANonEmptyLanguageVariableWinsUnlessTheCodeIsC) {
    PrivateRegistry registry;
    InstalledCopy installed;
    const std::string library = installed.LibraryPath();
    struct Case {
        const char* lang;  // the registry's "LANG"; nullptr: none stored
        const char* languageVariable;
        const char* expected;
    };
    for (const Case& c : {
             Case{nullptr, nullptr, "SVN error"},
             Case{nullptr, "de", "SVN-Fehler"},
             Case{"de_DE", nullptr, "SVN-Fehler"},
             Case{"de_DE", "", "SVN-Fehler"},
             Case{"fr_FR", "de:fr", "SVN-Fehler"},
             Case{"C", "de", "SVN error"},
         }) {
        if (c.lang != nullptr) {
            SetLanguage(c.lang);
        } else {
            platform::RegDeleteValue(Hive::CurrentUser, kRoot, "LANG");
        }
        const ScopedEnv language("LANGUAGE", c.languageVariable != nullptr
                                                 ? std::optional<std::string>(c.languageVariable)
                                                 : std::nullopt);
        const auto run = RunProbe({"tr", library, "SVN error"});
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_EQ(run.output, c.expected)
            << "LANG " << (c.lang ? c.lang : "(none)") << ", LANGUAGE "
            << (c.languageVariable ? c.languageVariable : "(unset)");
    }
}

}  // namespace
}  // namespace harbrook::infra
