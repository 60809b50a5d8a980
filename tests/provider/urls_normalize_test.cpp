// How typed URLs and local paths become the one stored spelling, and how
// URLs are matched against the known repository roots.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "platform/test_files.h"
#include "provider/url_discovery.h"
#include "provider_fixture.h"

namespace harbrook::provider {
namespace {

TEST(NormalizeUrl, FixesSchemesAndSeparators) {
    struct Case {
        const char* typed;
        const char* normal;
    };
    const Case cases[] = {
        {"svn:\\\\host\\repo", "svn://host/repo"},
        {"  SVN://Host/Repo/ \t", "SVN://Host/Repo/"},
        {"Svn+SSH:/host/repo", "Svn+SSH://host/repo"},
        {"https://host/svn/x", "https://host/svn/x"},
        // file: forms of a local path that is not there (kept as typed).
        {"file:///srv/no/Such", "file:///srv/no/Such"},
        {"file:/srv/no/Such", "file:///srv/no/Such"},
        {"FILE:\\srv\\no\\Such", "file:///srv/no/Such"},
        {"file:////srv/no/Such", "file:///srv/no/Such"},
        // Two separators before a name: a host.
        {"file://server/share", "file://server/share"},
        // Anything else is a local path.
        {"/srv/no/Such", "file:///srv/no/Such"},
        {"\\srv\\no\\Such", "file:///srv/no/Such"},
        {"ftp://host/x", "file:///ftp://host/x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NormalizeUrlText(c.typed), c.normal) << c.typed;
    }
}

TEST(NormalizeUrl, AnExistingLocalPathTakesTheCaseOnDisk) {
    const platform::testing::TestFolder folder;
    const std::string root = folder.Path();
    ASSERT_TRUE(infra::PathParts(root + "/Work/Proj").CreateFolders());
    std::string backslashed = root;
    // A path with every slash turned into a backslash and a mixed-case File: scheme must still
    // resolve to the folder on disk.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    // The folders were created as Work/Proj, so every spelling in the loop must come back with
    // that case, with no trailing slash and with no surrounding blanks.
    const std::string wanted = "file://" + root + "/Work/Proj";
    for (const std::string& typed :
         {root + "/WORK/proj", " " + root + "\\work\\PROJ\\ ", "file://" + root + "/work/proj",
          "file:" + root + "/work/proj/", "File:" + backslashed + "\\WORK\\Proj"}) {
        EXPECT_EQ(NormalizeUrlText(typed), wanted) << typed;
    }
}

TEST(MatchKnownRoot, TakesTheFirstRootFoundInTheUrl) {
    const std::vector<std::string> roots = {"", "svn://host/other", "svn://host/repo",
                                            "svn://host"};
    struct Case {
        const char* url;
        bool found;
        const char* root;
        const char* rest;
    };
    const Case cases[] = {
        {"svn://host/repo/trunk/proj", true, "svn://host/repo", "trunk/proj"},
        {"svn://host/repo", true, "svn://host/repo", ""},
        {"svn://host/repository/x", true, "svn://host", "repository/x"},
        {"http://host/repo/x", false, "http://host/repo/x", "unchanged"},
    };
    for (const auto& c : cases) {
        std::string url = c.url;
        // rest starts as "unchanged" so the case with no match proves that neither url nor rest is
        // written.
        std::string rest = "unchanged";
        EXPECT_EQ(MatchKnownRootIn(roots, url, rest), c.found) << c.url;
        EXPECT_EQ(url, c.root) << c.url;
        EXPECT_EQ(rest, c.rest) << c.url;
    }
}

class KnownRootsSetting : public testing::ProviderTest {};

TEST_F(KnownRootsSetting, TheProviderReadsTheUsersRoots) {
    const testing::ProviderPtr provider = MakeProvider();
    std::string url = "svn://host/repo/trunk";
    std::string rest;
    EXPECT_FALSE(provider->MatchKnownRoot(url, rest));
    EXPECT_EQ(url, "svn://host/repo/trunk");

    ASSERT_TRUE(provider->SetSettingList(std::string(infra::settings::kKnownRoots.name),
                                         {"svn://elsewhere", "svn://host/repo"}));
    EXPECT_TRUE(provider->MatchKnownRoot(url, rest));
    EXPECT_EQ(url, "svn://host/repo");
    EXPECT_EQ(rest, "trunk");
}

}  // namespace
}  // namespace harbrook::provider
