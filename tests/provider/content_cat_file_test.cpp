// CatFile: the bytes of a file at a revision, exactly as the command line's
// `svn cat -r` gives them.

#include <gtest/gtest.h>

#include <string>

#include "content_fixture.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

using ContentCatFile = ContentTest;

TEST_F(ContentCatFile, GivesTheBytesOfSvnCatForUrlsAndWorkingPaths) {
    struct Case {
        std::string target;
        std::string revision;
        std::string expected;
    };
    const Case cases[] = {
        {Url("sub/moved.bin"), "HEAD", kFourthData},
        {InWc("sub/moved.bin"), "4", kFourthData},
        {InWc("sub/moved.bin"), "BASE", kFourthData},
        // Before the rename the file had another name: found through its
        // history, from the URL and from the working path alike.
        {Url("sub/moved.bin"), "1", kFirstData},
        {Url("sub/moved.bin"), "2", kSecondData},
        {InWc("sub/moved.bin"), "1", kFirstData},
        {InWc("sub/moved.bin"), "2", kSecondData},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " -r " + c.revision);
        std::string content;
        ASSERT_TRUE(Provider().CatFile(c.target, c.revision, content)) << LastErrorText();
        EXPECT_EQ(content, SvnCat(c.revision, c.target));
        EXPECT_EQ(content, c.expected);
    }
}

TEST_F(ContentCatFile, AnEmptyFileClearsTheContent) {
    std::string content = "left over";
    ASSERT_TRUE(Provider().CatFile(InWc("empty.txt"), "HEAD", content)) << LastErrorText();
    EXPECT_EQ(content, "");
}

TEST_F(ContentCatFile, ARevisionWithoutTheFileFailsWithTheClientsText) {
    std::string content;
    SetLastErrorText("");
    EXPECT_FALSE(Provider().CatFile(Url("sub/moved.bin"), "9", content));
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
    EXPECT_NE(LastErrorText().find("No such revision 9"), std::string::npos) << LastErrorText();
}

}  // namespace
}  // namespace harbrook::provider::testing
