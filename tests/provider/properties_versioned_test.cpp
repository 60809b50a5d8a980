// Versioned properties: set and deleted in the working copy, read from the
// working copy or the repository, and sent by one commit.

#include <gtest/gtest.h>

#include <string>

#include "content_fixture.h"
#include "harbrook/scc.h"
#include "provider/last_error.h"

namespace harbrook::provider::testing {
namespace {

class PropertiesVersioned : public ContentTest {
  protected:
    // `svn proplist` of a target: its property names, one a line, sorted.
    static std::string SvnPropertyNames(const std::string& target) {
        // Strips each line's leading spaces and ends it with "\n", including a last line that
        // lacks one. For "  owner\n" the result is "owner\n".
        std::string names;
        const std::string out = Svn({"proplist", "-q", target});
        size_t start = 0;
        while (start < out.size()) {
            const size_t end = out.find('\n', start);
            std::string line = out.substr(start, end - start);
            line.erase(0, line.find_first_not_of(' '));
            names += line + "\n";
            // When no newline is left, the line ran to the end of out, so the loop ends.
            start = end == std::string::npos ? out.size() : end + 1;
        }
        return names;
    }
    static std::string Names(const PropertyMap& properties) {
        // Joins the map's names one per line, in its iteration order, to compare with
        // SvnPropertyNames.
        std::string names;
        for (const auto& [name, value] : properties) {
            names += name + "\n";
        }
        return names;
    }
};

TEST_F(PropertiesVersioned, SetAndDeleteGoInOneCommitOfExactlyTheListedPaths) {
    // Two properties are committed on b.txt, so that deleting one leaves the other visible in the
    // repository.
    Svn({"propset", "-q", "review", "pending", InWc("b.txt")});
    Svn({"propset", "-q", "owner", "alice", InWc("b.txt")});
    Svn({"commit", "-q", "-m", "properties to delete", WorkingCopy()});
    const int head = std::stoi(Head());

    // The value spans two lines, to check that a newline survives the set and the commit.
    ASSERT_TRUE(Provider().SetProperty(InWc("a.txt"), "review", "done\nby bob", false))
        << LastErrorText();
    ASSERT_TRUE(Provider().DeleteProperty(InWc("b.txt"), "review", false)) << LastErrorText();
    // A change of another file, not listed: not committed.
    ASSERT_TRUE(Provider().SetProperty(InWc("empty.txt"), "review", "later", false));
    // " M" in the second status column marks a property change on a.txt.
    EXPECT_EQ(Svn({"status", InWc("a.txt")}), " M      " + InWc("a.txt") + "\n");

    ASSERT_TRUE(Provider().CommitPaths({InWc("a.txt"), InWc("b.txt")}, "Properties", false, false))
        << LastErrorText();

    // Exactly one new revision carries both the set on a.txt and the delete on b.txt.
    EXPECT_EQ(Head(), std::to_string(head + 1));
    EXPECT_EQ(Svn({"propget", "--no-newline", "review", Url("a.txt")}), "done\nby bob");
    EXPECT_EQ(SvnPropertyNames(Url("b.txt")), "owner\n");
    // empty.txt was changed but not listed, so it must be absent from HEAD's changed paths and
    // still show as locally modified below.
    EXPECT_EQ(Svn({"log", "-q", "-v", "-r", "HEAD", RepositoryUrl()}).find("empty.txt"),
              std::string::npos);
    EXPECT_EQ(Svn({"status", InWc("empty.txt")}), " M      " + InWc("empty.txt") + "\n");
}

TEST_F(PropertiesVersioned, TheBurstSeesTheCommittedStatus) {
    OpenWorkingCopy();
    WriteFile(InWc("a.txt"), "changed\n");
    WriteFile(InWc("sub/moved.bin"), "changed\n");

    // Everything below runs in one operation, while the session cache lives. The checks after the
    // commit show that the cached status is read again, not kept.
    const OperationScope operation(Provider());
    ASSERT_TRUE(ReadsCheckedOut(InWc("a.txt")));
    ASSERT_TRUE(ReadsCheckedOut(InWc("sub/moved.bin")));
    ASSERT_TRUE(
        Provider().CommitPaths({InWc("a.txt"), InWc("sub/moved.bin")}, "Changes", false, false))
        << LastErrorText();
    EXPECT_FALSE(ReadsCheckedOut(InWc("a.txt")));
    EXPECT_FALSE(ReadsCheckedOut(InWc("sub/moved.bin")));
}

TEST_F(PropertiesVersioned, ReadsWhatTheCommandLineReads) {
    // color is set on the folder sub, never on moved.bin, so reading it from moved.bin only finds
    // it when inheriting.
    Svn({"propset", "-q", "color", "blue", InWc("sub")});
    Svn({"propset", "-q", "svn:mime-type", "application/x-thing", InWc("sub/moved.bin")});
    Svn({"propset", "-q", "note", "first", InWc("sub/moved.bin")});
    Svn({"commit", "-q", "-m", "properties", WorkingCopy()});
    const std::string committed = Head();
    // Leaves note with a local value different from the committed one, so the cases can tell
    // working copy and repository apart.
    Svn({"propset", "-q", "note", "second, not committed", InWc("sub/moved.bin")});

    struct Case {
        std::string target;
        std::string name;
        std::string revision;
        bool inherit;
        std::string expected;
    };
    // A working-copy target with no revision gives the local value, while a URL or an explicit
    // revision gives the committed one. A property not set on the target gives "".
    const Case cases[] = {
        {InWc("sub/moved.bin"), "note", "", false, "second, not committed"},
        {Url("sub/moved.bin"), "note", "", false, "first"},
        {InWc("sub/moved.bin"), "note", committed, false, "first"},
        {InWc("sub/moved.bin"), "color", "", false, ""},
        {InWc("sub/moved.bin"), "color", "", true, "blue"},
        {InWc("sub/moved.bin"), "none", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target + " " + c.name + " -r '" + c.revision + "'");
        // Prefilled, so the cases expecting "" show that the value is cleared, not left as it was.
        std::string value = "left over";
        ASSERT_TRUE(Provider().GetProperty(c.target, c.name, c.revision, "", c.inherit, value))
            << LastErrorText();
        EXPECT_EQ(value, c.expected);
    }

    PropertyMap properties;
    ASSERT_TRUE(Provider().ListProperties(InWc("sub/moved.bin"), properties)) << LastErrorText();
    EXPECT_EQ(Names(properties), SvnPropertyNames(InWc("sub/moved.bin")));
    // ListProperties on a working-copy path reports the local, uncommitted value.
    EXPECT_EQ(properties["note"], "second, not committed");
    EXPECT_EQ(properties["svn:mime-type"], "application/x-thing");
    // A folder's list is its own, not its files'.
    PropertyMap folder;
    ASSERT_TRUE(Provider().ListProperties(InWc("sub"), folder)) << LastErrorText();
    EXPECT_EQ(Names(folder), "color\n");
}

TEST_F(PropertiesVersioned, FailuresGiveTheClientsText) {
    SetLastErrorText("");
    // SetProperty on a repository URL rather than a working-copy path is expected to fail with the
    // client's error text.
    EXPECT_FALSE(Provider().SetProperty(Url("a.txt"), "review", "done", false));
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
    SetLastErrorText("");
    // The target is a folder that is not a working copy.
    EXPECT_FALSE(Provider().DeleteProperty(Folder() + "/not a working copy", "review", false));
    EXPECT_TRUE(LastErrorText().starts_with("COM.SvnClient.Error, HRESULT=0x")) << LastErrorText();
}

}  // namespace
}  // namespace harbrook::provider::testing
