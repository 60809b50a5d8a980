// Tags and branches: the tracking list read from the repository property,
// and the repository copy that makes a tag.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding_fixture.h"
#include "provider/tag_list.h"

namespace harbrook::provider::testing {
namespace {

std::string Describe(const std::vector<TagEntry>& entries) {
    std::string text;
    for (const TagEntry& entry : entries) {
        text += entry.name + " " + std::to_string(entry.revision) + " " + entry.path + " " +
                (entry.isTag ? "tag" : "branch") + "\n";
    }
    return text;
}

TEST(TagListLines, FieldsLinesAndTheHigherRevision) {
    struct Case {
        std::string value;
        std::string entries;
    };
    const Case cases[] = {
        {"", ""},
        {"\r\n\n\r", ""},
        // The same name and kind: the higher revision wins, in either order.
        {"10,rel1,/proj/tags/rel1,tag\r\n12,rel1,/proj/tags/rel1b,tag\r\n",
         "rel1 12 /proj/tags/rel1b tag\n"},
        {"12,rel1,/proj/tags/rel1b,tag\n10,rel1,/proj/tags/rel1,tag",
         "rel1 12 /proj/tags/rel1b tag\n"},
        // A branch of the same name is an entry of its own; any kind but
        // "tag" is a branch.
        {"10,rel1,/proj/tags/rel1,tag\r\n11,rel1,/proj/branches/rel1,branch\r\n"
         "13,Rel1,/proj/tags/Rel1,TAG",
         "rel1 10 /proj/tags/rel1 tag\nrel1 11 /proj/branches/rel1 branch\n"
         "Rel1 13 /proj/tags/Rel1 branch\n"},
        // Empty fields vanish; lines without exactly four fields are passed
        // over; the revision is the leading digits.
        {"5,,x,,/p/x,,tag\r\n6,y,/p/y\r\n7,z,/p/z,tag,extra\r\n8r2,w,/p/w,tag\r\nnone,v,/p/v,tag",
         "x 5 /p/x tag\nw 8 /p/w tag\nv 0 /p/v tag\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Describe(ParseTagList(c.value)), c.entries);
    }
}

using Tags = BindingTest;

TEST_F(Tags, TheListIsReadFromTheNewestProperty) {
    std::vector<TagEntry> tags{{"stale", 1, "/x", true}};
    ASSERT_TRUE(Provider().GetTagList(Url("/proj/trunk"), tags)) << LastErrorText();
    EXPECT_TRUE(tags.empty());

    SvnPropSet("subclipse:tags",
               "10,rel1,/proj/tags/rel1,tag\r\n12,rel1,/proj/tags/rel1b,tag\r\nbroken line\r\n"
               "11,rel1,/proj/branches/rel1,branch\r\n",
               "/proj/trunk");
    ASSERT_TRUE(Provider().GetTagList(Url("/proj/trunk"), tags)) << LastErrorText();
    EXPECT_EQ(Describe(tags), "rel1 12 /proj/tags/rel1b tag\nrel1 11 /proj/branches/rel1 branch\n");

    EXPECT_FALSE(Provider().GetTagList(Url("/proj/missing"), tags));
    EXPECT_TRUE(tags.empty());
    EXPECT_NE(LastErrorText().find("COM.SvnClient.Error"), std::string::npos);
}

TEST_F(Tags, ACopyMakesTheTagFromTheGivenRevision) {
    const OperationScope operation(Provider(), true);
    ASSERT_TRUE(Provider().CopyURL(Url("/proj/trunk"), "1", Url("/proj/tags/x"), "Tag x"))
        << LastErrorText();
    EXPECT_EQ(ChangedPathsOfHead(), "A /proj/tags/x (from /proj/trunk:1)\n");
    EXPECT_NE(Svn({"log", "--xml", "-r", "HEAD", RepositoryUrl()}).find("<msg>Tag x</msg>"),
              std::string::npos);
    const std::string said =
        "Copying files: from " + Url("/proj/trunk") + " to " + Url("/proj/tags/x");
    bool written = false;
    for (const std::string& text : TextOutTexts()) {
        written = written || text.find(said) != std::string::npos;
    }
    EXPECT_TRUE(written);

    const int head = Head();
    EXPECT_FALSE(Provider().CopyURL(Url("/proj/trunk"), "HEAD", Url("/proj/tags/x"), "Again"));
    EXPECT_EQ(LastErrorText().rfind("COM.SvnClient.Error, HRESULT=0x", 0), 0u) << LastErrorText();
    EXPECT_NE(LastErrorText().find("already exists"), std::string::npos) << LastErrorText();
    EXPECT_EQ(Head(), head);
}

}  // namespace
}  // namespace harbrook::provider::testing
