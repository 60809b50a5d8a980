// Folders made in an existing repository, missing levels above them
// included, each level in a commit of its own, outer first.

#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "folders_fixture.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

using ModuleCreation = FolderTest;

TEST_F(ModuleCreation, MissingLevelsAreMadeTopDownOneCommitEach) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> added;
    };
    // Names are split on slashes or backslashes, and a trailing separator adds no level. Each
    // missing level gets its own commit, outer first. For "a/b/c", the head rises by three, adding
    // /a, then /a/b, then /a/b/c. "Project/deeper" adds one, since Project exists.
    for (const Case& c : {
             Case{"a/b/c", {{"/a"}, {"/a/b"}, {"/a/b/c"}}},
             Case{"x\\y", {{"/x"}, {"/x/y"}}},
             Case{"t/u/", {{"/t"}, {"/t/u"}}},
             Case{"v\\w\\", {{"/v"}, {"/v/w"}}},
             Case{"Project/deeper", {{"/Project/deeper"}}},
         }) {
        SCOPED_TRACE(c.name);
        const int before = HeadRevision();
        const Operation operation(Provider());
        ASSERT_TRUE(Provider().CreateModule(FileUrl(""), c.name)) << LastErrorText();
        const int after = HeadRevision();
        // The number of new commits equals the number of missing levels.
        ASSERT_EQ(after, before + static_cast<int>(c.added.size()));
        EXPECT_EQ(AddedPaths(before + 1, after), c.added);
        // The output line carries the name exactly as given, separators included, once.
        EXPECT_EQ(LinesStartingWith("Creating module : " + FileUrl("") + "/" + c.name), 1u);
    }
}

TEST_F(ModuleCreation, AnExistingModuleIsAFailureWithTheRepositorysWords) {
    const int before = HeadRevision();
    // Creating a module that already exists fails with the repository's own words, not the COM
    // wrapper. The head is left where it was.
    EXPECT_FALSE(Provider().CreateModule(FileUrl(""), "Project"));
    EXPECT_NE(LastErrorText().find("already exists"), std::string::npos) << LastErrorText();
    EXPECT_EQ(LastErrorText().find("COM.SvnClient.Error"), std::string::npos);
    EXPECT_EQ(HeadRevision(), before);
}

TEST_F(ModuleCreation, ListingsRememberedBeforeLearnTheNewFolders) {
    const Operation operation(Provider());
    // The root's listing is remembered; Project's is not.
    ASSERT_TRUE(Provider().CheckURL(FileUrl("Other"), nullptr));
    ASSERT_TRUE(Provider().CreateModule(FileUrl(""), "New/Deep")) << LastErrorText();
    ASSERT_TRUE(Provider().CreateModule(FileUrl("Project"), "Fresh")) << LastErrorText();

    // Without the repository only memory can answer.
    const std::string away = RepositoryPath() + ".away";
    // With the repository moved away, CheckURL can answer only from remembered listings. "new"
    // finds "New" in the root's listing without regard to case and returns the repository's
    // spelling. New/Deep and Project/Fresh lie in listings never remembered, so both are false.
    ASSERT_EQ(rename(RepositoryPath().c_str(), away.c_str()), 0);
    std::string canonical;
    EXPECT_TRUE(Provider().CheckURL(FileUrl("new"), &canonical));
    EXPECT_EQ(canonical, FileUrl("New"));
    EXPECT_FALSE(Provider().CheckURL(FileUrl("New/Deep"), nullptr));
    EXPECT_FALSE(Provider().CheckURL(FileUrl("Project/Fresh"), nullptr));
    ASSERT_EQ(rename(away.c_str(), RepositoryPath().c_str()), 0);
}

}  // namespace
}  // namespace harbrook::provider::testing
