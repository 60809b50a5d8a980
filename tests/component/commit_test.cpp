// Scheduling additions and deletions, and committing exactly what was listed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "working_copy_fixture.h"

namespace harbrook::component::testing {
namespace {

// Each test gets five committed files under trunk, two of them in sub, and a fresh checkout of
// trunk, so every test starts from a working copy without local changes.
class Commits : public WorkingCopyTest {
  protected:
    void SetUp() override {
        WorkingCopyTest::SetUp();
        CommitFiles({{"trunk/a.txt", "a\n"},
                     {"trunk/b.txt", "b\n"},
                     {"trunk/c.txt", "c\n"},
                     {"trunk/sub/d.txt", "d\n"},
                     {"trunk/sub/e.txt", "e\n"}});
        wc_ = CheckOut("trunk");
    }
    // Builds an absolute path inside the checkout, and a name may hold slashes: In("sub/d.txt")
    // gives wc_ + "/sub/d.txt".
    std::string In(const std::string& name) const { return wc_ + "/" + name; }

    // Root of the checkout of trunk, set in SetUp; the keys SvnStatus returns are relative to it.
    std::string wc_;
};

TEST_F(Commits, OnlyTheListedFilesOfAFolderAreCommitted) {
    // All three files are modified, so what this test measures is that the unlisted c.txt is left
    // out.
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFile(In(name), "changed\n");
    const auto client = MakeClient();
    const auto sink = Subscribe(client.Get());
    const int before = HeadRevision();

    const int32_t made =
        client->Commit(Paths({In("a.txt"), In("b.txt")}).Get(), "two of three", false, false);
    // Commit returns the new revision, and both files go into one commit, so head moves by exactly
    // one, e.g. from 1 to 2.
    EXPECT_EQ(made, before + 1);
    EXPECT_EQ(HeadRevision(), before + 1);
    EXPECT_EQ(ChangedPaths(made), (std::set<std::string>{"M /trunk/a.txt", "M /trunk/b.txt"}));
    // The svn command prints a line feed after the property value, which is why the expected text
    // ends in "\n".
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", std::to_string(made), "svn:log", RepositoryUrl()}),
              "two of three\n");
    // c.txt is still locally modified and is the only entry left in status, so it was not taken
    // into the commit.
    EXPECT_EQ(SvnStatus(wc_), (std::map<std::string, std::string>{{"c.txt", "M      "}}));
    // Each committed file is reported with the shared numbering.
    for (const char* name : {"a.txt", "b.txt"}) {
        // Notifications are filtered by path: each committed file must see the commit-modified
        // action exactly once.
        const auto actions = ActionsFor(*sink, In(name));
        EXPECT_EQ(std::count(actions.begin(), actions.end(), client::kNotifyCommitModified), 1)
            << name;
    }
    // A file that was not listed gets no notification at all.
    EXPECT_TRUE(ActionsFor(*sink, In("c.txt")).empty());
}

TEST_F(Commits, NothingToCommitMakesNoRevision) {
    WriteFile(In("a.txt"), "changed\n");
    const auto client = MakeClient();
    // Each of the three calls below returns -1 for no commit, and the head check afterwards shows
    // none of them made an empty revision.
    const int before = HeadRevision();
    // An empty list is not "the current folder".
    EXPECT_EQ(client->Commit(Paths({}).Get(), "nothing", true, false), -1);
    // Listed, but without changes of its own.
    EXPECT_EQ(client->Commit(Paths({In("b.txt")}).Get(), "unchanged", false, false), -1);
    // A folder without changes of its own, its changed file not listed.
    EXPECT_EQ(client->Commit(Paths({wc_}).Get(), "folder only", false, false), -1);
    EXPECT_EQ(HeadRevision(), before);
    // a.txt is still modified, so the commit of the folder did not take its changed file.
    EXPECT_EQ(SvnStatus(wc_), (std::map<std::string, std::string>{{"a.txt", "M      "}}));
}

TEST_F(Commits, ARecursiveCommitTakesTheFolderTree) {
    const auto client = MakeClient();
    WriteFile(In("sub/d.txt"), "changed\n");
    mkdir(In("sub/deeper").c_str(), 0755);
    WriteFile(In("sub/deeper/new.txt"), "new\n");
    // The add covers the new folder and the file inside it, since the commit below reports both as
    // added.
    client->Add(Paths({In("sub/deeper")}).Get(), true, false, false);
    // On a working-copy path, Delete with an empty message only schedules the deletion; nothing is
    // committed until the Commit below.
    client->Delete(Paths({In("sub/e.txt")}).Get(), "", false);
    // A change outside sub, which the commit of sub must leave behind.
    WriteFile(In("a.txt"), "outside the folder\n");

    // The modification, the added folder and file, and the deletion all go into one revision.
    const int32_t made = client->Commit(Paths({In("sub")}).Get(), "tree", true, false);
    EXPECT_EQ(ChangedPaths(made),
              (std::set<std::string>{"M /trunk/sub/d.txt", "A /trunk/sub/deeper",
                                     "A /trunk/sub/deeper/new.txt", "D /trunk/sub/e.txt"}));
    EXPECT_EQ(SvnStatus(wc_), (std::map<std::string, std::string>{{"a.txt", "M      "}}));
}

TEST_F(Commits, MessageLineEndsBecomeLineFeeds) {
    WriteFile(In("a.txt"), "changed\n");
    // The message mixes CRLF and a lone CR; the stored svn:log is expected with a line feed in
    // place of each.
    const int32_t made =
        MakeClient()->Commit(Paths({In("a.txt")}).Get(), "first\r\nsecond\rthird", false, false);
    // ASSERT rather than EXPECT, so propget never runs with the revision of a failed commit.
    ASSERT_GT(made, 0);
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", std::to_string(made), "svn:log", RepositoryUrl()}),
              "first\nsecond\nthird\n");
}

TEST_F(Commits, AddSchedulesAsItsFlagsSay) {
    const auto client = MakeClient();
    mkdir(In("new").c_str(), 0755);
    WriteFile(In("new/x.txt"), "x\n");
    mkdir(In("new/inner").c_str(), 0755);
    WriteFile(In("new/inner/y.txt"), "y\n");

    // Not recursive: the folder alone.
    const auto added = client->Add(Paths({In("new")}).Get(), false, false, false);
    // Item counts from 1, so Item(1) is the one entry that the single folder produced.
    ASSERT_EQ(added->Count(), 1);
    EXPECT_EQ(added->Item(1)->Path(), In("new"));
    EXPECT_EQ(added->Item(1)->Action(), client::kNotifyAdd);
    // An add that is not recursive leaves the folder's children unversioned.
    EXPECT_EQ(SvnStatus(wc_),
              (std::map<std::string, std::string>{
                  {"new", "A      "}, {"new/inner", "?      "}, {"new/x.txt", "?      "}}));

    // Already versioned: a failure unless forced; forced and recursive, what
    // is below is added.
    std::string description;
    // Adding the now-versioned folder again without the force flag fails with this Subversion
    // error code, and the description names the path.
    EXPECT_EQ(
        FailureOf([&] { client->Add(Paths({In("new")}).Get(), true, false, false); }, &description),
        client::SvnErrorCode(150002));
    EXPECT_NE(description.find("new"), std::string::npos) << description;
    client->Add(Paths({In("new")}).Get(), true, true, false);
    // Everything below new is now scheduled for addition, and the folder itself is unchanged.
    EXPECT_EQ(SvnStatus(wc_), (std::map<std::string, std::string>{{"new", "A      "},
                                                                  {"new/inner", "A      "},
                                                                  {"new/inner/y.txt", "A      "},
                                                                  {"new/x.txt", "A      "}}));

    // An unversioned parent folder fails the call unless parents are added.
    mkdir(In("other").c_str(), 0755);
    mkdir(In("other/deep").c_str(), 0755);
    WriteFile(In("other/deep/z.txt"), "z\n");
    // Adding z.txt while other and other/deep are unversioned fails and changes nothing: other is
    // still unknown to the working copy.
    EXPECT_NE(
        FailureOf([&] { client->Add(Paths({In("other/deep/z.txt")}).Get(), false, false, false); }),
        0);
    EXPECT_EQ(SvnStatus(wc_).at("other"), "?      ");
    // With the last flag set, the missing parents are scheduled as well, as the three status
    // checks show.
    client->Add(Paths({In("other/deep/z.txt")}).Get(), false, false, true);
    const auto status = SvnStatus(wc_);
    EXPECT_EQ(status.at("other"), "A      ");
    EXPECT_EQ(status.at("other/deep"), "A      ");
    EXPECT_EQ(status.at("other/deep/z.txt"), "A      ");

    // Listing x.txt and its folder commits exactly those two additions; inner and y.txt were added
    // but not listed, so they stay behind.
    const int32_t made =
        client->Commit(Paths({In("new/x.txt"), In("new")}).Get(), "add", false, false);
    EXPECT_EQ(ChangedPaths(made), (std::set<std::string>{"A /trunk/new", "A /trunk/new/x.txt"}));
}

// Keeping local: the files and folders stay on disk with their bytes,
// unversioned once the deletion is committed; without it they go.
TEST_F(Commits, DeleteKeepingLocalLeavesTheDiskAlone) {
    // DeleteKeepingLocal is on the extended interface, which As reaches from the client.
    const auto client = MakeClient().As<client::ISvnClientEx>();
    WriteFile(In("sub/e.txt"), "local bytes\n");
    // The file is modified first so that its bytes can be checked afterwards; -1 means the
    // deletion was only scheduled.
    EXPECT_EQ(client->DeleteKeepingLocal(Paths({In("a.txt"), In("sub")}).Get(), "", true, true),
              -1);
    EXPECT_TRUE(Exists(In("a.txt")));
    EXPECT_EQ(ReadBytes(In("sub/e.txt")), "local bytes\n");
    const int32_t made =
        MakeClient()->Commit(Paths({In("a.txt"), In("sub")}).Get(), "kept here", false, false);
    EXPECT_EQ(ChangedPaths(made), (std::set<std::string>{"D /trunk/a.txt", "D /trunk/sub"}));
    // Once committed, both paths are unversioned but still on disk.
    EXPECT_EQ(SvnStatus(wc_),
              (std::map<std::string, std::string>{{"a.txt", "?      "}, {"sub", "?      "}}));
    EXPECT_EQ(ReadBytes(In("sub/e.txt")), "local bytes\n");

    // With the third argument false, the file is removed from disk as soon as the deletion is
    // scheduled.
    EXPECT_EQ(client->DeleteKeepingLocal(Paths({In("b.txt")}).Get(), "", false, false), -1);
    EXPECT_FALSE(Exists(In("b.txt")));
}

TEST_F(Commits, DeleteSchedulesLocalItemsAndCommitsUrls) {
    const auto client = MakeClient();
    const auto sink = Subscribe(client.Get());
    // A file whose working file was put aside first, as the removal of files does.
    ASSERT_EQ(std::rename(In("a.txt").c_str(), In("a.txt_aside").c_str()), 0);
    // Even without its working file, a.txt is scheduled and reported with one delete action.
    EXPECT_EQ(client->Delete(Paths({In("a.txt")}).Get(), "", false), -1);
    EXPECT_EQ(ActionsFor(*sink, In("a.txt")), std::vector<int32_t>{client::kNotifyDelete});

    // A modified file is deleted only when forced.
    WriteFile(In("b.txt"), "changed\n");
    // An unforced delete of the modified file fails with this Subversion error code and leaves the
    // file in place.
    EXPECT_EQ(FailureOf([&] { client->Delete(Paths({In("b.txt")}).Get(), "", false); }),
              client::SvnErrorCode(195006));
    EXPECT_TRUE(Exists(In("b.txt")));
    client->Delete(Paths({In("b.txt")}).Get(), "", true);
    EXPECT_FALSE(Exists(In("b.txt")));
    // The renamed working file is an unversioned leftover and is not touched.
    EXPECT_EQ(SvnStatus(wc_),
              (std::map<std::string, std::string>{
                  {"a.txt", "D      "}, {"a.txt_aside", "?      "}, {"b.txt", "D      "}}));
    const int32_t made =
        client->Commit(Paths({In("a.txt"), In("b.txt")}).Get(), "removed", false, false);
    EXPECT_EQ(ChangedPaths(made), (std::set<std::string>{"D /trunk/a.txt", "D /trunk/b.txt"}));

    // A path neither versioned nor on disk is gone already.
    EXPECT_EQ(client->Delete(Paths({In("never-there")}).Get(), "", false), -1);
    // Head is unchanged, so the -1 above meant that no commit was made.
    EXPECT_EQ(HeadRevision(), made);

    // URLs go in one commit with the message.
    const int32_t urls = client->Delete(Paths({Url("trunk/c.txt"), Url("trunk/sub/d.txt")}).Get(),
                                        "from the repository", false);
    // Deleting URLs commits at once and returns the new revision, one past the last.
    EXPECT_EQ(urls, made + 1);
    EXPECT_EQ(ChangedPaths(urls), (std::set<std::string>{"D /trunk/c.txt", "D /trunk/sub/d.txt"}));
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", std::to_string(urls), "svn:log", RepositoryUrl()}),
              "from the repository\n");
}

TEST_F(Commits, NullListsAndUrlsWhereWorkingCopiesAreNeededAreRefused) {
    const auto client = MakeClient();
    const auto list = Paths({In("a.txt")});
    const auto url = Paths({Url("trunk/a.txt")});
    // Each entry passes null for a path list, and for Copy and Move the null goes once into each
    // of the two list positions.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"Add", [&] { client->Add(nullptr, false, false, false); }},
        {"Update", [&] { client->Update(nullptr, "", false, false); }},
        {"Commit", [&] { client->Commit(nullptr, "", false, false); }},
        {"Lock", [&] { client->Lock(nullptr, "", false); }},
        {"Unlock", [&] { client->Unlock(nullptr, false); }},
        {"Revert", [&] { client->Revert(nullptr, false); }},
        {"RevertChanges", [&] { client->RevertChanges(nullptr, false); }},
        {"Resolved", [&] { client->Resolved(nullptr, false); }},
        {"Delete", [&] { client->Delete(nullptr, "", false); }},
        {"Copy sources", [&] { client->Copy(nullptr, list.Get(), "", ""); }},
        {"Copy destinations", [&] { client->Copy(list.Get(), nullptr, "", ""); }},
        {"Move sources", [&] { client->Move(nullptr, list.Get(), false, ""); }},
        {"Move destinations", [&] { client->Move(list.Get(), nullptr, false, ""); }},
    };
    // Each call must fail with E_POINTER; the name is printed with any failure.
    for (const auto& [name, call] : calls) EXPECT_EQ(FailureOf(call), platform::E_POINTER) << name;

    // Calls that work on a working copy reject a list that holds a URL.
    const std::vector<std::pair<const char*, std::function<void()>>> local = {
        {"Add", [&] { client->Add(url.Get(), false, false, false); }},
        {"Update", [&] { client->Update(url.Get(), "", false, false); }},
        {"Commit", [&] { client->Commit(url.Get(), "", false, false); }},
        {"Revert", [&] { client->Revert(url.Get(), false); }},
        {"Resolved", [&] { client->Resolved(url.Get(), false); }},
    };
    for (const auto& [name, call] : local) {
        EXPECT_EQ(FailureOf(call), platform::E_INVALIDARG) << name;
    }
    // Status is still empty, so none of the refused calls changed the working copy.
    EXPECT_TRUE(SvnStatus(wc_).empty());
}

}  // namespace
}  // namespace harbrook::component::testing
