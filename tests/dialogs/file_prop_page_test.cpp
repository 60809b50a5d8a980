// The file information page over a real repository: what it shows for
// files on the main line, a tag, a branch, locked and unversioned, and what
// its property buttons do. `svn` and `svnlook` are the witnesses.

#include "dialogs/file_prop_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "dialogs/file_prop_page_fixture.h"
#include "infra/path_parts.h"
#include "provider/file_repository_fixture.h"
#include "resources/property_dialog_template.h"
#include "ui/command_ids.h"

namespace harbrook::dialogs::testing {
namespace {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;

// The value mixes CRLF, a bare LF, a tab and non-ASCII bytes, and it has no trailing newline. Any
// change to line ends or bytes would therefore show in the byte comparisons.
constexpr char kNote[] = "line one\r\nline two\n\tend\xC3\xA4";

// A bound project with one recorded tag and one recorded branch:
//   r1 /proj/trunk/a.c, /proj/tags, /proj/branches
//   r2 "harbrook:module" on /proj/trunk; "owner" and "note" on a.c
//   r3 /proj/tags/rel1, r4 /proj/branches/b1 (copies of the trunk)
//   r5 "subclipse:tags" on /proj/trunk records both
// The trunk's working copy is the provider's open project.
class FilePropPageTest : public provider::testing::FileRepositoryTest {
  protected:
    void SetUp() override {
        FileRepositoryTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(CreateRepository());
        const std::string import = Folder() + "/import";
        for (const char* folder : {"/proj/trunk", "/proj/tags", "/proj/branches"}) {
            ASSERT_TRUE(infra::PathParts(import + folder).CreateFolders());
        }
        WriteFile(import + "/proj/trunk/a.c", "int a;\n");
        Svn({"import", "-q", "-m", "layout", import, RootUrl()});
        Svn({"checkout", "-q", RootUrl() + "/proj/trunk", Wc()});
        Svn({"propset", "-q", "harbrook:module", "/proj/trunk", Wc()});
        Svn({"propset", "-q", "owner", "alice", Wc() + "/a.c"});
        const std::string note = Folder() + "/note";
        WriteFile(note, kNote);
        // Setting the value with -F takes its bytes from the file as written, not from a
        // command-line argument.
        Svn({"propset", "-q", "note", "-F", note, Wc() + "/a.c"});
        Svn({"commit", "-q", "-m", "binding", Wc()});
        Svn({"copy", "-q", "-m", "tag", RootUrl() + "/proj/trunk", RootUrl() + "/proj/tags/rel1"});
        Svn({"copy", "-q", "-m", "branch", RootUrl() + "/proj/trunk",
             RootUrl() + "/proj/branches/b1"});
        Svn({"update", "-q", Wc()});
        // Each record gives the revision of a copy, its name, its path and its kind, matching r3
        // and r4. The records are separated by CRLF.
        Svn({"propset", "-q", "subclipse:tags",
             "3,rel1,/proj/tags/rel1,tag\r\n4,b1,/proj/branches/b1,branch\r\n", Wc()});
        Svn({"commit", "-q", "-m", "tracking", Wc()});
        // Updating after the commit brings the working copy to r5, the version the page then
        // shows.
        Svn({"update", "-q", Wc()});
        StartProvider();
        const std::string project = Wc();
        Provider().SetProject(&project, RootUrl() + "/proj/trunk");
    }

    std::string Wc() const { return Folder() + "/wc"; }
    std::string File() const { return Wc() + "/a.c"; }

    void Show(const std::string& file, std::vector<UserAction> actions) {
        ShowFileSheet(Provider(), Host(), file, std::move(actions));
    }
    // svnlook prints the revision with a trailing newline, hence comparisons such as "6\n".
    // CommittedProperty reads from the repository URL, so only committed values count. A missing
    // property yields "", and --no-newline keeps the value's bytes exact.
    std::string Youngest() const { return RunProgram({"svnlook", "youngest", Repository()}).out; }
    std::string CommittedProperty(const std::string& name) const {
        return RunProgram({"svn", "--non-interactive", "propget", "--no-newline", name,
                           RootUrl() + "/proj/trunk/a.c"})
            .out;
    }
};

// The unversioned file shows "undefined" and "N/A". The line name comes from the tracking records,
// or "** Main **" for the trunk. Every checkout is at r5. carol's lock is taken from a separate
// working copy and creates no revision.
TEST_F(FilePropPageTest, ShowsWhereTheFileLiesAndItsState) {
    const std::string plain = Wc() + "/plain.txt";
    WriteFile(plain, "not versioned\n");
    Svn({"checkout", "-q", RootUrl() + "/proj/tags/rel1", Folder() + "/tagwc"});
    Svn({"checkout", "-q", RootUrl() + "/proj/branches/b1", Folder() + "/branchwc"});
    const std::string locked = Folder() + "/lockwc";
    Svn({"checkout", "-q", RootUrl() + "/proj/trunk", locked});
    Svn({"lock", "-q", "--username", "carol", "-m", "editing", locked + "/a.c"});

    struct Case {
        std::string file;
        std::string url;
        std::string line;
        std::string version;
        std::string lock;
        std::vector<std::string> properties;
    };
    const std::vector<std::string> both = {"note", "owner"};
    const std::vector<Case> cases = {
        {plain, "undefined", "undefined", "N/A", "N/A", {}},
        {File(), RootUrl() + "/proj/trunk/a.c", "branch: ** Main **", "5", "non locked", both},
        {Folder() + "/tagwc/a.c", RootUrl() + "/proj/tags/rel1/a.c", "tag: rel1", "5", "non locked",
         both},
        {Folder() + "/branchwc/a.c", RootUrl() + "/proj/branches/b1/a.c", "branch: b1", "5",
         "non locked", both},
        {locked + "/a.c", RootUrl() + "/proj/trunk/a.c", "branch: ** Main **", "5",
         "carol: editing", both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ShownFile shown;
        Show(c.file, {ReadPage(shown)});
        EXPECT_EQ(shown.url, c.url);
        EXPECT_EQ(shown.path, c.file);
        EXPECT_EQ(shown.line, c.line);
        EXPECT_EQ(shown.version, c.version);
        EXPECT_EQ(shown.lock, c.lock);
        EXPECT_EQ(shown.properties, c.properties);
        EXPECT_EQ(shown.value, "");
        // Edit and Remove are enabled only when the list has properties. Save stays disabled until
        // a property is selected.
        EXPECT_EQ(shown.editEnabled, !c.properties.empty());
        EXPECT_EQ(shown.removeEnabled, !c.properties.empty());
        EXPECT_FALSE(shown.saveEnabled);
    }
    EXPECT_TRUE(Boxes().empty());
}

// The b2 copy makes r6 and is not in the tracking property, so the line is "undefined" while the
// version is 6.
TEST_F(FilePropPageTest, ALineNotRecordedInTheTrackingPropertyIsUndefined) {
    Svn({"copy", "-q", "-m", "unrecorded", RootUrl() + "/proj/trunk",
         RootUrl() + "/proj/branches/b2"});
    Svn({"checkout", "-q", RootUrl() + "/proj/branches/b2", Folder() + "/b2"});
    ShownFile shown;
    Show(Folder() + "/b2/a.c", {ReadPage(shown)});
    EXPECT_EQ(shown.line, "undefined");
    EXPECT_EQ(shown.version, "6");
}

// The target already holds a longer text. The exact match shows that the file is replaced as a
// whole rather than written over in place.
TEST_F(FilePropPageTest, SaveContentWritesTheSelectedValueByteForByte) {
    const std::string target = Folder() + "/saved.txt";
    WriteFile(target, "an older and much longer content that must go entirely\n");
    Host().AnswerSaveFile(target);
    ShownFile shown;
    Show(File(), {SelectProperty("note"), ReadPage(shown), UserAction::Click(kFileSaveValue)});
    EXPECT_EQ(shown.value, kNote);
    EXPECT_TRUE(shown.saveEnabled);
    std::ifstream in(target, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(bytes.str(), kNote);
    EXPECT_TRUE(Boxes().empty());
}

// The removal is a single commit, r6, with the log message "Delete property". The other property
// stays. The list is reloaded, and the clean status shows the working copy was committed as well.
TEST_F(FilePropPageTest, RemoveDeletesThePropertyInOneCommit) {
    ShownFile shown;
    Show(File(),
         {SelectProperty("owner"), UserAction::Click(kFileRemoveProperty), ReadPage(shown)});
    EXPECT_EQ(Youngest(), "6\n");
    EXPECT_EQ(CommittedProperty("owner"), "");
    EXPECT_EQ(CommittedProperty("note"), kNote);
    EXPECT_NE(Svn({"log", "-r", "6", RootUrl()}).find("\nDelete property\n"), std::string::npos);
    EXPECT_EQ(shown.properties, std::vector<std::string>{"note"});
    EXPECT_EQ(shown.value, "");
    EXPECT_FALSE(shown.saveEnabled);
    EXPECT_EQ(Svn({"status", Wc()}), "");
    EXPECT_TRUE(Boxes().empty());
}

// The first case locks the working copy through its database, as an interrupted client would. The
// second case rejects commits with a pre-commit hook. In both, one error box appears, the
// repository stays at r5, and the selection stays in place.
TEST_F(FilePropPageTest, AFailedRemovalIsShownAndNothingIsCommitted) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* errorPart;
    };
    const std::string hook = Repository() + "/hooks/pre-commit";
    const std::string database = Wc() + "/.svn/wc.db";
    const std::vector<Case> cases = {
        // What an interrupted client leaves behind: the working copy locked.
        {"removal",
         [&] {
             const auto locked =
                 RunProgram({"sqlite3", database,
                             "insert into wc_lock (wc_id, local_dir_relpath, locked_levels) "
                             "values (1, '', -1)"});
             ASSERT_EQ(locked.exitCode, 0) << locked.err;
         },
         "locked"},
        {"commit",
         [&] {
             WriteFile(hook, "#!/bin/sh\necho 'commits are closed' >&2\nexit 1\n");
             ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
         },
         "commits are closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt();
        const size_t boxesBefore = Boxes().size();
        Host().AnswerBox("Error", ui::IDOK);
        ShownFile shown;
        Show(File(),
             {SelectProperty("owner"), UserAction::Click(kFileRemoveProperty), ReadPage(shown)});
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size(), boxesBefore + 1);
        EXPECT_EQ(boxes.back().caption, "Error");
        EXPECT_NE(boxes.back().text.find(c.errorPart), std::string::npos) << boxes.back().text;
        EXPECT_EQ(Youngest(), "5\n");
        EXPECT_EQ(CommittedProperty("owner"), "alice");
        // What the user chose stays in view, for another try.
        EXPECT_EQ(shown.properties, (std::vector<std::string>{"note", "owner"}));
        EXPECT_EQ(shown.value, "alice");
        // Cleanup releases the working-copy lock, so the second case fails only at the hook.
        Svn({"cleanup", Wc()});
    }
}

// The two property-editor scripts are used in order: the first adds reviewer=bob and the second
// changes owner to dave. Each one is committed, so r6 and r7 follow. The reloaded list then has no
// value selected.
TEST_F(FilePropPageTest, AddAndEditGoThroughThePropertyEditorAndReloadTheList) {
    Host().OnDialog(kPropertyDialogId, {UserAction::Type(kPropertyName, "reviewer"),
                                        UserAction::Type(kPropertyValue, "bob"), UserAction::Ok()});
    Host().OnDialog(kPropertyDialogId,
                    {UserAction::Type(kPropertyValue, "dave"), UserAction::Ok()});
    ShownFile added;
    ShownFile edited;
    Show(File(), {UserAction::Click(kFileAddProperty), ReadPage(added), SelectProperty("owner"),
                  UserAction::Click(kFileEditProperty), ReadPage(edited)});
    EXPECT_EQ(added.properties, (std::vector<std::string>{"note", "owner", "reviewer"}));
    EXPECT_EQ(Youngest(), "7\n");
    EXPECT_EQ(CommittedProperty("reviewer"), "bob");
    EXPECT_EQ(CommittedProperty("owner"), "dave");
    EXPECT_EQ(edited.value, "");
}

}  // namespace
}  // namespace harbrook::dialogs::testing
