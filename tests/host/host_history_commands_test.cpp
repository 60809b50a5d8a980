// History, annotation, content and properties from the host, and the
// repository browser answered from a script, with the svn command line
// agreeing with what the host printed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "working_copy.h"

namespace harbrook::host::testing {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Adds the path of the bound copy's a.txt and the repository's youngest revision, so tests can
// count how many commits a host command made.
class HostHistoryCommands : public BoundWorkingCopy {
  protected:
    std::string File() const { return Local() + "/a.txt"; }
    int Youngest() const {
        // std::stoi reads the leading digits and ignores the trailing newline; if svn fails, the
        // "svn failed: " text makes stoi throw std::invalid_argument, which fails the test.
        return std::stoi(Svn(box.Root(), {"info", "--show-item", "revision", box.Url("repo")}));
    }
};

// Setting and deleting a property on a file each commit straight to the repository, with exactly
// one new revision each time.
TEST_F(HostHistoryCommands, PropsSetAndDeleteCommitOnceEach) {
    const int before = Youngest();
    // The value holds a newline; the expected output shows the name and then each line of the
    // value indented by four spaces.
    const HostRun set =
        box.Run({"props", "--set", "colour", "deep\nblue", "-m", "paint", "wc/a.txt"});
    ASSERT_EQ(set.exitCode, 0) << set.out << set.err;
    EXPECT_EQ(set.out, "colour\n    deep\n    blue\n");
    EXPECT_EQ(Svn(Local(), {"propget", "colour", "a.txt"}), "deep\nblue\n");
    // One commit for the set, and its message is the -m text shown at the top of the repository
    // log.
    EXPECT_EQ(Youngest(), before + 1);
    EXPECT_THAT(Svn(Local(), {"log", "-l", "1", box.Url("repo")}), HasSubstr("\npaint\n"));
    // Empty status: the property change was committed, not left pending in the working copy.
    EXPECT_EQ(Svn(Local(), {"status"}), "");

    // With no option, props lists the properties in the same layout that --set printed.
    const HostRun listed = box.Run({"props", "wc/a.txt"});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out, set.out);

    // No -m is given, so the commit uses the default message checked below; the delete prints
    // nothing.
    const HostRun removed = box.Run({"props", "--delete", "colour", "wc/a.txt"});
    ASSERT_EQ(removed.exitCode, 0) << removed.out << removed.err;
    EXPECT_EQ(removed.out, "");
    EXPECT_EQ(Svn(Local(), {"proplist", "a.txt"}), "");
    EXPECT_EQ(Youngest(), before + 2);
    EXPECT_THAT(Svn(Local(), {"log", "-l", "1", box.Url("repo")}),
                HasSubstr("\nDelete property colour\n"));

    // Usage: both at once, a missing second word, no file.
    EXPECT_EQ(box.Run({"props", "--set", "a", "b", "--delete", "a", "wc/a.txt"}).exitCode, 2);
    // --set followed by one word, with the file placed before the option.
    EXPECT_EQ(box.Run({"props", "wc/a.txt", "--set", "a"}).exitCode, 2);
    EXPECT_EQ(box.Run({"props"}).exitCode, 2);
}

TEST_F(HostHistoryCommands, PropsOpensThePropertyEditor) {
    const int before = Youngest();
    // The script answers the dialog the host opens; the two typed words come back as the property
    // name and value in the output.
    platform::testing::WriteBytes(
        box.Path("add.script"), "dialog 1030\n  type 1103 colour\n  type 1111 green\n  ok\nend\n");
    const HostRun added =
        box.Run({"--ui-script", box.Path("add.script"), "props", "--add", "wc/a.txt"});
    ASSERT_EQ(added.exitCode, 0) << added.out << added.err;
    EXPECT_EQ(added.out, "colour\n    green\n");
    EXPECT_EQ(Svn(Local(), {"propget", "colour", "a.txt"}), "green\n");
    EXPECT_EQ(Youngest(), before + 1);
    // An add through the editor commits with the default message "Add property".
    EXPECT_THAT(Svn(Local(), {"log", "-l", "1", box.Url("repo")}), HasSubstr("\nAdd property\n"));

    // Editing starts from the stored value; the name is the one asked for.
    platform::testing::WriteBytes(box.Path("edit.script"),
                                  "dialog 1030\n  type 1111 red\n  ok\nend\n");
    // --edit takes the property name from the command line, so the script only types the new
    // value.
    const HostRun edited =
        box.Run({"--ui-script", box.Path("edit.script"), "props", "--edit", "colour", "wc/a.txt"});
    ASSERT_EQ(edited.exitCode, 0) << edited.out << edited.err;
    EXPECT_EQ(Svn(Local(), {"propget", "colour", "a.txt"}), "red\n");

    platform::testing::WriteBytes(box.Path("cancel.script"), "dialog 1030\n  cancel\nend\n");
    const HostRun cancelled =
        box.Run({"--ui-script", box.Path("cancel.script"), "props", "--add", "wc/a.txt"});
    // Cancel is not an error: exit 0, no output, and no commit, so the revision count stays at two
    // since the start.
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_EQ(cancelled.out, "");
    EXPECT_EQ(Youngest(), before + 2);
    // --add and --edit together are a usage error.
    EXPECT_EQ(box.Run({"props", "--add", "--edit", "colour", "wc/a.txt"}).exitCode, 2);
}

TEST_F(HostHistoryCommands, CatGivesTheRevisionsBytesAndLogTheirHistory) {
    // Bytes a text conversion would mangle: a zero byte and invalid UTF-8.
    const std::string odd = "zero\0byte \xff\xfe end\n"s;
    platform::testing::WriteBytes(File(), odd);
    ASSERT_EQ(Svn(Local(), {"commit", "-q", "-m", "odd bytes"}), "");
    // A local edit after the commit shows that cat reads the repository and leaves the working
    // file alone (checked further down).
    platform::testing::WriteBytes(File(), "local edit\n");

    // The output must match svn's own cat byte for byte; revision 2 holds the file's first
    // content.
    const HostRun old = box.Run({"cat", "-r", "2", "wc/a.txt"});
    ASSERT_EQ(old.exitCode, 0) << old.err;
    EXPECT_EQ(old.out, Svn(Local(), {"cat", "-r", "2", "a.txt"}));
    EXPECT_EQ(old.out, "a.txt\n");
    const HostRun head = box.Run({"cat", "-r", "HEAD", "wc/a.txt"});
    ASSERT_EQ(head.exitCode, 0) << head.err;
    EXPECT_EQ(head.out, odd);
    EXPECT_EQ(platform::testing::ReadBytes(File()), "local edit\n");
    // cat needs -r; leaving it out gives the usage exit code.
    EXPECT_EQ(box.Run({"cat", "wc/a.txt"}).exitCode, 2);

    // A revision where the file cannot be read must fail with exit 1, print nothing on standard
    // output, prefix the error with "scchost: ", and strip any carriage returns.
    const HostRun missing = box.Run({"cat", "-r", "1", "wc/a.txt"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_THAT(missing.err, HasSubstr("scchost: COM.SvnClient.Error"));
    EXPECT_THAT(missing.err, Not(HasSubstr("\r")));

    // The log starts with a separator line and lists newest first: r3 must appear before r2.
    const HostRun log = box.Run({"log", "wc/a.txt"});
    ASSERT_EQ(log.exitCode, 0) << log.err;
    EXPECT_THAT(log.out, StartsWith("-----"));
    const size_t newest = log.out.find("\nr3 | ");
    const size_t older = log.out.find("\nr2 | ");
    ASSERT_NE(newest, std::string::npos) << log.out;
    ASSERT_NE(older, std::string::npos) << log.out;
    EXPECT_LT(newest, older);
    // The header line ends with the local path of the file, not the repository path.
    EXPECT_THAT(log.out, HasSubstr(" | " + File() + "\n"));
    // The changed-paths block shows the repository path, then a blank line, then the commit
    // message.
    EXPECT_THAT(log.out, HasSubstr("\n   M /trunc/app/a.txt\n\nodd bytes\n"));
    // Rules out the parenthesised weekday that svn adds after a date; the check catches it only
    // for a commit made on a Monday.
    EXPECT_THAT(log.out, Not(HasSubstr(" (Mon")));

    // -l 1 keeps only the newest entry.
    const HostRun one = box.Run({"log", "-l", "1", "wc/a.txt"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_THAT(one.out, HasSubstr("\nr3 | "));
    EXPECT_THAT(one.out, Not(HasSubstr("\nr2 | ")));
    // A limit that is not a number is a usage error.
    EXPECT_EQ(box.Run({"log", "-l", "many", "wc/a.txt"}).exitCode, 2);

    // --project logs the whole project, back to revision 1 and its message "project".
    const HostRun project = box.Run({"log", "--project"});
    ASSERT_EQ(project.exitCode, 0) << project.err;
    EXPECT_THAT(project.out, HasSubstr("\nr1 | "));
    EXPECT_THAT(project.out, HasSubstr("\nproject\n"));
}

TEST_F(HostHistoryCommands, BlameShowsLocalEditsAsNobodys) {
    platform::testing::WriteBytes(File(), "a.txt\nnew line\n");
    const HostRun blame = box.Run({"blame", "wc/a.txt"});
    ASSERT_EQ(blame.exitCode, 0) << blame.err;
    // pop_back drops the newline that svn info ends its output with.
    std::string author = Svn(Local(), {"info", "--show-item", "last-changed-author", "a.txt"});
    author.pop_back();
    // The expected prefix is the revision in a seven-character right-aligned column, a space, and
    // the author, padded to 20 characters: for an author of 5 characters, 8 + 5 = 13 characters
    // plus 7 spaces; resize would cut an author longer than 12 characters.
    std::string committed = "      2 " + author;
    committed.resize(20, ' ');
    // The uncommitted line shows "-" for both revision and author, each in its own column.
    EXPECT_EQ(blame.out, committed + "a.txt\n     -          - new line\n");
    // svn blame also counts the local line, so the host is reading the working file.
    EXPECT_THAT(Svn(Local(), {"blame", "a.txt"}), HasSubstr("new line"));
}

TEST_F(HostHistoryCommands, BrowseOpensAtTheProjectAndPrintsTheChoice) {
    // A tags folder is added so that the repository holds more than the project folder.
    ASSERT_EQ(Svn(box.Root(), {"mkdir", "-q", "-m", "more", box.Url("repo") + "/tags"}), "");
    platform::testing::WriteBytes(box.Path("keep.script"), "dialog 1015\n  ok\nend\n");
    // With no root, the browser opens at the project; OK keeps that folder and the host prints its
    // folder, repository path and URL.
    const HostRun here = box.Run({"--ui-script", box.Path("keep.script"), "browse"});
    ASSERT_EQ(here.exitCode, 0) << here.out << here.err;
    EXPECT_EQ(here.out,
              "folder: trunc/app\npath: /trunc/app\nurl: " + box.Url("repo") + "/trunc/app\n");

    // Expands both levels of the tree before selecting, so a file inside the project can be
    // chosen; the folder line stays the project's.
    platform::testing::WriteBytes(box.Path("pick.script"),
                                  "dialog 1015\n  expand 1051 trunc\n  expand 1051 trunc/app\n"
                                  "  treeselect 1051 trunc/app/b.txt\n  ok\nend\n");
    const HostRun file =
        box.Run({"--ui-script", box.Path("pick.script"), "browse", box.Url("repo")});
    ASSERT_EQ(file.exitCode, 0) << file.out << file.err;
    EXPECT_EQ(file.out, "folder: trunc/app\npath: /trunc/app/b.txt\nurl: " + box.Url("repo") +
                            "/trunc/app/b.txt\n");

    // Cancel prints nothing and still exits 0.
    platform::testing::WriteBytes(box.Path("cancel.script"), "dialog 1015\n  cancel\nend\n");
    const HostRun cancelled =
        box.Run({"--ui-script", box.Path("cancel.script"), "browse", box.Url("repo")});
    EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err;
    EXPECT_EQ(cancelled.out, "");

    // A root that cannot be listed fails, also when nobody saw the box.
    const HostRun nowhere = box.Run({"browse", box.Url("repo") + "/nowhere"});
    // No --ui-script is given here, so the failure has to come from listing the root.
    EXPECT_EQ(nowhere.exitCode, 1);
    EXPECT_THAT(nowhere.err, HasSubstr("scchost: "));
}

}  // namespace
}  // namespace harbrook::host::testing
