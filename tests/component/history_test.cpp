// The reading calls: log across a copy, file contents byte for byte,
// annotation, item information, properties and listings.

#include <gtest/gtest.h>

#include "svn_sandbox.h"

namespace harbrook::component::testing {
namespace {

class History : public SvnSandbox {};

TEST_F(History, LogOfARenamedFileReportsWhereItWasCopiedFrom) {
    CommitFiles({{"trunk/old.txt", "first\n"}}, "first version");  // r1
    const std::string wc = Scratch();
    Svn({"mv", "-q", wc + "/trunk/old.txt", wc + "/trunk/new.txt"});
    Svn({"commit", "-q", "-m", "renamed", wc});  // r2
    WriteFile(wc + "/trunk/new.txt", "second\n");
    Svn({"commit", "-q", "-m", "edited", wc});  // r3

    const auto client = MakeClient();
    // The fifth argument asks for changed paths (the strict call below passes false and gets
    // none), and the sixth, false, lets the walk cross the copy, so the range HEAD to 0 with limit
    // 0 reaches r1 and yields all three revisions.
    const auto log = client->Log(Paths({Url("trunk/new.txt")}).Get(), "HEAD", "0", 0, true, false);
    ASSERT_EQ(log->Count(), 3);
    // Log items are numbered from 1 and come newest first, so Item(1) is r3 and Item(3) is r1.
    EXPECT_EQ(log->Item(1)->Revision(), 3);
    EXPECT_EQ(log->Item(1)->Message(), "edited");
    EXPECT_EQ(log->Item(3)->Message(), "first version");

    const auto renaming = log->Item(2);
    EXPECT_EQ(renaming->Revision(), 2);
    EXPECT_FALSE(renaming->Author().empty());
    // The date text is checked only for the " (" it contains, while Time is a separate number that
    // must be positive.
    EXPECT_NE(renaming->Date().find(" ("), std::string::npos) << renaming->Date();
    EXPECT_GT(renaming->Time(), 0);
    // A rename shows up as an added copy plus a deletion, so r2 carries two changed paths.
    ASSERT_EQ(renaming->ChangedPathCount(), 2);
    // Sorted by path: the new name, then the old one.
    const auto added = renaming->ChangedPath(1);
    EXPECT_EQ(added->Path(), "/trunk/new.txt");
    EXPECT_EQ(added->Action(), "A");
    EXPECT_EQ(added->CopyFromPath(), "/trunk/old.txt");
    EXPECT_EQ(added->CopyFromRevision(), 1);
    EXPECT_EQ(renaming->ChangedPath(2)->Action(), "D");
    // A path that was not copied reports -1 as its copy-from revision.
    EXPECT_EQ(renaming->ChangedPath(2)->CopyFromRevision(), -1);

    // Strict history stops at the copy; a limit cuts the list.
    const auto strict =
        client->Log(Paths({Url("trunk/new.txt")}).Get(), "HEAD", "0", 0, false, true);
    // With the sixth argument true, the walk stops at r2, where the file was copied, leaving r3
    // and r2.
    EXPECT_EQ(strict->Count(), 2);
    EXPECT_EQ(strict->Item(1)->ChangedPathCount(), 0);
    // Empty start and end revisions with a limit of 1 give exactly one entry.
    EXPECT_EQ(client->Log(Paths({Url("trunk/new.txt")}).Get(), "", "", 1, false, false)->Count(),
              1);
}

// The content holds every byte value, NUL included, and line-ending runs and keyword-like text,
// plus a trailing NUL, so any newline or keyword translation or truncation at a NUL would break
// the equality.
TEST_F(History, CatOfABinaryFileIsByteExact) {
    std::string bytes;
    for (int round = 0; round < 4; ++round) {
        for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
        bytes += "\r\n\n\r$Id$\0";
    }
    bytes.push_back('\0');
    const std::string wc = Scratch();
    WriteFile(wc + "/blob.bin", bytes);
    Svn({"add", "-q", wc + "/blob.bin"});
    Svn({"commit", "-q", "-m", "binary", wc});
    // The working file is overwritten after the commit, so the BASE read must come from the
    // pristine copy and not from the file on disk.
    WriteFile(wc + "/blob.bin", "changed locally");

    const auto client = MakeClient();
    EXPECT_EQ(client->Cat(Url("blob.bin"), "", "HEAD"), bytes);
    EXPECT_EQ(client->Cat(wc + "/blob.bin", "", "BASE"), bytes);
    // A URL that does not exist fails with a Subversion error wrapped by SvnErrorCode.
    EXPECT_EQ(FailureOf([&] { client->Cat(Url("absent.bin"), "", "HEAD"); }),
              client::SvnErrorCode(160013));
}

TEST_F(History, BlameNamesTheRevisionOfEachLine) {
    CommitFiles({{"text.txt", "one\ntwo\n"}});  // r1
    const std::string wc = Scratch();
    // r2 keeps "one", changes the second line and adds a third, so blame gives r1 for line one and
    // r2 for lines two and three.
    WriteFile(wc + "/text.txt", "one\nTWO\nthree\n");
    Svn({"commit", "-q", "-m", "more", wc});  // r2
    // The svn command's output ends in a newline, which is why one is appended to each blamed
    // Author below.
    const std::string author = Svn({"info", "--show-item", "last-changed-author", Url("text.txt")});

    const auto lines = MakeClient()->Blame(Url("text.txt"), "", "HEAD");
    ASSERT_EQ(lines->Count(), 3);
    const int32_t expected[] = {1, 2, 2};
    const char* texts[] = {"one\n", "TWO\n", "three\n"};
    for (int32_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(lines->Item(i)->Revision(), expected[i - 1]);
        EXPECT_EQ(lines->Item(i)->Text(), texts[i - 1]);
        EXPECT_EQ(lines->Item(i)->Author() + "\n", author);
        // Items are 1-based while LineNumber is 0-based, so item i reports line i - 1.
        EXPECT_EQ(lines->Item(i)->LineNumber(), i - 1);
    }
}

TEST_F(History, InfoFillsTheRecord) {
    CommitFiles({{"trunk/a.txt", "a\n"}});
    const std::string wc = Scratch();
    // a.txt gets a lock, b.txt is only scheduled for addition, and the trunk URL has no working
    // copy, so the three records differ in kind.
    Svn({"lock", "-q", "-m", "mine now", wc + "/trunk/a.txt"});
    WriteFile(wc + "/trunk/b.txt", "b\n");
    Svn({"add", "-q", wc + "/trunk/b.txt"});

    const auto records = MakeClient()->Info(
        Paths({wc + "/trunk/a.txt", wc + "/trunk/b.txt", Url("trunk")}).Get(), "", "", false);
    // Records come back in the order the paths were given.
    ASSERT_EQ(records->Count(), 3);
    const auto a = records->Item(1)->Record();
    EXPECT_EQ(a.path, wc + "/trunk/a.txt");
    EXPECT_EQ(a.url, Url("trunk/a.txt"));
    EXPECT_EQ(a.repositoryRoot, RepositoryUrl());
    EXPECT_EQ(a.revision, 1);
    EXPECT_EQ(a.lastChangedRevision, 1);
    EXPECT_FALSE(a.lastChangedAuthor.empty());
    EXPECT_GT(a.lastChangedDate, 0);
    EXPECT_EQ(a.nodeKind, client::kNodeFile);
    EXPECT_EQ(a.lockComment, "mine now");
    // The lock was taken by the same svn user that made the commit, so the lock owner equals the
    // last-changed author.
    EXPECT_EQ(a.lockOwner, a.lastChangedAuthor);
    EXPECT_GT(a.lockCreationDate, 0);
    // The checksum is matched against the line that svn info prints for the same file.
    EXPECT_NE(Svn({"info", wc + "/trunk/a.txt"}).find("Checksum: " + a.checksum + "\n"),
              std::string::npos)
        << a.checksum;
    EXPECT_TRUE(a.hasWorkingCopyInfo);
    EXPECT_EQ(a.workingCopyRoot, wc);
    EXPECT_EQ(records->Item(2)->Record().schedule, client::kScheduleAdd);
    const auto folder = records->Item(3)->Record();
    EXPECT_EQ(folder.nodeKind, client::kNodeFolder);
    // A repository URL yields a record without working-copy fields.
    EXPECT_FALSE(folder.hasWorkingCopyInfo);
}

TEST_F(History, PropertiesOfItemsAndRevisions) {
    CommitFiles({{"trunk/a.txt", "a\n"}, {"trunk/plain.txt", "p\n"}}, "the message");
    const std::string wc = Scratch();
    // bugtraq:url is set only on the trunk folder, so plain.txt can reach it only through its
    // parent.
    Svn({"propset", "-q", "bugtraq:url", "http://tracker/%BUGID%", wc + "/trunk"});
    Svn({"propset", "-q", "colour", "blue", wc + "/trunk/a.txt"});
    Svn({"propset", "-q", "svn:eol-style", "native", wc + "/trunk/a.txt"});
    Svn({"commit", "-q", "-m", "props", wc});

    const auto client = MakeClient();
    EXPECT_EQ(client->PropGet(wc + "/trunk/a.txt", "colour", "", "", false), "blue");
    EXPECT_EQ(client->PropGet(Url("trunk/a.txt"), "colour", "HEAD", "HEAD", false), "blue");
    // An unset property reads as an empty string and does not fail.
    EXPECT_EQ(client->PropGet(wc + "/trunk/plain.txt", "colour", "", "", false), "");
    // With the last argument true, plain.txt, which has no bugtraq:url of its own, yields the
    // value set on trunk.
    EXPECT_EQ(client->PropGet(wc + "/trunk/plain.txt", "bugtraq:url", "", "", true),
              "http://tracker/%BUGID%");

    const auto lists = client->PropList(wc + "/trunk/a.txt", "", "", false);
    ASSERT_EQ(lists->Count(), 1);
    const auto list = lists->Item(1);
    EXPECT_EQ(list->Path(), wc + "/trunk/a.txt");
    ASSERT_EQ(list->Count(), 2);
    // Names come in sorted order, colour before svn:eol-style.
    EXPECT_EQ(list->Name(1), "colour");
    EXPECT_EQ(list->Value(1), "blue");
    EXPECT_EQ(list->Name(2), "svn:eol-style");
    // The item asked about comes first even without properties of its own.
    const auto plain = client->PropList(wc + "/trunk/plain.txt", "", "", false);
    ASSERT_EQ(plain->Count(), 1);
    EXPECT_EQ(plain->Item(1)->Count(), 0);
    // The recursive listing of trunk holds only trunk and a.txt: plain.txt, which has no
    // properties, is left out here, unlike when it is asked for directly.
    const auto tree = client->PropList(wc + "/trunk", "", "", true);
    ASSERT_EQ(tree->Count(), 2);
    EXPECT_EQ(tree->Item(1)->Path(), wc + "/trunk");
    EXPECT_EQ(tree->Item(2)->Path(), wc + "/trunk/a.txt");

    // Revision properties are read through the repository root URL: r1 carries the CommitFiles
    // message, and HEAD is the later props commit.
    EXPECT_EQ(client->RevPropGet(RepositoryUrl(), "svn:log", "1"), "the message");
    EXPECT_EQ(client->RevPropGet(RepositoryUrl(), "svn:log", "HEAD"), "props");
}

TEST_F(History, ListGivesNamesBelowTheFolder) {
    CommitFiles(
        {{"trunk/a.txt", "a\n"}, {"trunk/sub/b.txt", "b\n"}, {"trunk/sub/deep/c.txt", "c\n"}});
    const auto client = MakeClient();
    // Without recursion only direct children are listed, and folders end in "/".
    EXPECT_EQ(Items(client->List(Url("trunk"), "HEAD", "HEAD", false).Get()),
              (std::vector<std::string>{"a.txt", "sub/"}));
    // With recursion, deeper entries are given relative to trunk and listed after their parent
    // folders.
    EXPECT_EQ(
        Items(client->List(Url("trunk"), "HEAD", "HEAD", true).Get()),
        (std::vector<std::string>{"a.txt", "sub/", "sub/b.txt", "sub/deep/", "sub/deep/c.txt"}));
    // Listing a file gives just that file's own name.
    EXPECT_EQ(Items(client->List(Url("trunk/a.txt"), "HEAD", "HEAD", false).Get()),
              std::vector<std::string>{"a.txt"});
    // An explicit revision 1 with an empty second revision gives the same two direct children.
    EXPECT_EQ(Items(client->List(Url("trunk"), "1", "", false).Get()),
              (std::vector<std::string>{"a.txt", "sub/"}));
}

}  // namespace
}  // namespace harbrook::component::testing
