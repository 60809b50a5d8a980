// Updates with their per-item results, conflicts and their files, resolving,
// and reverting.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "working_copy_fixture.h"

namespace harbrook::component::testing {
namespace {

// Fixture whose SetUp commits three files, one of them in the nested folder sub, and checks out
// trunk into wc_. Because each test starts with a nested folder, a recursive update can be told
// apart from a non-recursive one.
class Updates : public WorkingCopyTest {
  protected:
    void SetUp() override {
        WorkingCopyTest::SetUp();
        CommitFiles({{"trunk/a.txt", "one\ntwo\nthree\n"},
                     {"trunk/b.txt", "b\n"},
                     {"trunk/sub/c.txt", "c\n"}});
        wc_ = CheckOut("trunk");
    }
    // Paths must be built with In so they match the client's reported paths exactly, since ItemFor
    // compares them as plain strings.
    std::string In(const std::string& name) const { return wc_ + "/" + name; }

    // A change committed from elsewhere.
    void CommitElsewhere(const std::string& name, const std::string& content) {
        // Commits straight to the repository, so the checkout at wc_ falls behind and an update
        // has something to bring in.
        CommitFiles({{"trunk/" + name, content}}, "elsewhere");
    }

    // Searches the list from index 1 through Count inclusive and returns the first item whose path
    // and action both match. It returns null when none matches, which lets callers use ASSERT_TRUE
    // on the result.
    static ComPtr<client::ISvnNotify> ItemFor(client::ISvnNotifyList* list, const std::string& path,
                                              int32_t action) {
        for (int32_t i = 1; i <= list->Count(); ++i) {
            auto item = list->Item(i);
            if (item->Path() == path && item->Action() == action) return item;
        }
        return nullptr;
    }

    // Set once in SetUp to the checkout folder, Root()/wc by default.
    std::string wc_;
};

TEST_F(Updates, FilesAndFoldersComeToTheRevisionAsked) {
    // Head before the two commits below, used later to take a.txt back to its original content.
    const int first = HeadRevision();
    CommitElsewhere("a.txt", "one\ntwo\nthree\nfour\n");
    // Adds a file under a new folder sub/more, which only a recursive update of the folder may
    // bring in.
    CommitElsewhere("sub/more/d.txt", "d\n");
    const auto client = MakeClient();
    const auto sink = Subscribe(client.Get());

    // One file: the rest stays where it was.
    const auto result = client->Update(Paths({In("a.txt")}).Get(), "", false, false);
    // Only a.txt was a target, so it alone takes the new content.
    EXPECT_EQ(ReadBytes(In("a.txt")), "one\ntwo\nthree\nfour\n");
    const auto item = ItemFor(result.Get(), In("a.txt"), client::kNotifyUpdateUpdate);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ContentState(), client::kStateChanged);
    // Every item of the result must be free of errors, not just the one for a.txt.
    for (int32_t i = 1; i <= result->Count(); ++i) EXPECT_FALSE(result->Item(i)->HasError());
    // The new folder is not brought in because the folder itself was not a target.
    EXPECT_FALSE(Exists(In("sub/more")));
    // What the result holds is what the events carried.
    EXPECT_EQ(static_cast<int32_t>(sink->notifications.size()), result->Count());

    // Back to an older revision (recursion means nothing for a file).
    client->Update(Paths({In("a.txt")}).Get(), std::to_string(first), true, false);
    EXPECT_EQ(ReadBytes(In("a.txt")), "one\ntwo\nthree\n");
    // The revision a.txt reports follows the revision asked for, not head.
    EXPECT_EQ(InfoItem(In("a.txt"), "revision"), std::to_string(first));

    // A folder without recursion: its files, not its sub-folders.
    client->Update(Paths({wc_}).Get(), "HEAD", false, false);
    // A non-recursive folder update still updates the files directly in it, so a.txt returns to
    // head.
    EXPECT_EQ(ReadBytes(In("a.txt")), "one\ntwo\nthree\nfour\n");
    EXPECT_FALSE(Exists(In("sub/more")));
    // The same update with recursion reaches into sub and brings in sub/more/d.txt.
    client->Update(Paths({wc_}).Get(), "HEAD", true, false);
    EXPECT_EQ(ReadBytes(In("sub/more/d.txt")), "d\n");
}

TEST_F(Updates, ARecursiveUpdateBringsInFoldersTheWorkingCopyLacks) {
    const std::string shallow = Root() + "/shallow";
    // The checkout is made with depth files, so sub is left out from the start.
    Svn({"checkout", "-q", "--depth", "files", Url("trunk"), shallow});
    ASSERT_FALSE(Exists(shallow + "/sub"));
    const auto client = MakeClient();
    // Without recursion the shallow depth is kept, so sub stays absent.
    client->Update(Paths({shallow}).Get(), "HEAD", false, false);
    EXPECT_FALSE(Exists(shallow + "/sub"));
    client->Update(Paths({shallow}).Get(), "HEAD", true, false);
    EXPECT_EQ(ReadBytes(shallow + "/sub/c.txt"), "c\n");
    // The recursive update both fetches sub and widens the stored depth to infinity.
    EXPECT_EQ(InfoItem(shallow, "depth"), "infinity");
}

TEST_F(Updates, AFileOnDiskWhereTheRepositoryAddsOneIsKept) {
    CommitElsewhere("added.txt", "from the repository\n");
    // An unversioned file is placed where the next update adds a file of the same name with
    // different content.
    WriteFile(In("added.txt"), "made here\n");
    const auto result = MakeClient()->Update(Paths({wc_}).Get(), "HEAD", false, false);
    for (int32_t i = 1; i <= result->Count(); ++i) EXPECT_FALSE(result->Item(i)->HasError());
    EXPECT_EQ(ReadBytes(In("added.txt")), "made here\n");
    // The update leaves the local bytes in place and versions the file. Its content differs from
    // the repository's, so status shows it as modified.
    EXPECT_EQ(SvnStatus(wc_), (std::map<std::string, std::string>{{"added.txt", "M      "}}));
}

TEST_F(Updates, ItemsThatCannotBeUpdatedCarryAnError) {
    const auto client = MakeClient();
    // The folder is not versioned, so x.txt inside it lies in no working copy.
    mkdir(In("loose").c_str(), 0755);
    WriteFile(In("loose/x.txt"), "in an unversioned folder\n");
    const auto result =
        client->Update(Paths({In("b.txt"), In("loose/x.txt")}).Get(), "HEAD", false, false);
    // Counts items flagged with an error. Only the file in the unversioned folder may be flagged,
    // and its error text must name its path.
    int flagged = 0;
    for (int32_t i = 1; i <= result->Count(); ++i) {
        const auto item = result->Item(i);
        if (!item->HasError()) continue;
        ++flagged;
        EXPECT_EQ(item->Path(), In("loose/x.txt"));
        EXPECT_NE(item->ErrorText().find(In("loose/x.txt")), std::string::npos)
            << item->ErrorText();
    }
    // b.txt in the same call still updates without error, so one bad target does not fail the
    // others.
    EXPECT_EQ(flagged, 1);

    // When no target is in a working copy, the call itself fails.
    const std::string outside = Root() + "/outside.txt";
    // The only target is outside any working copy, so the call itself fails instead of returning a
    // flagged item.
    WriteFile(outside, "outside any working copy\n");
    EXPECT_EQ(FailureOf([&] { client->Update(Paths({outside}).Get(), "HEAD", false, false); }),
              client::SvnErrorCode(155007));
    // An empty target list gives an empty result and no failure.
    EXPECT_EQ(client->Update(Paths({}).Get(), "HEAD", true, false)->Count(), 0);
}

TEST_F(Updates, AConflictIsReportedWithItsFilesAndCanBeResolved) {
    CommitElsewhere("a.txt", "one\nTHEIRS\nthree\n");
    // Both sides change line two differently, so the update must report a text conflict.
    WriteFile(In("a.txt"), "one\nMINE\nthree\n");
    const auto client = MakeClient();
    const auto sink = Subscribe(client.Get());

    const auto result = client->Update(Paths({In("a.txt")}).Get(), "HEAD", false, false);
    const auto item = ItemFor(result.Get(), In("a.txt"), client::kNotifyUpdateUpdate);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ContentState(), client::kStateConflicted);
    // A conflict is reported through ContentState, not as an error on the item.
    EXPECT_FALSE(item->HasError());
    EXPECT_EQ(SvnStatus(wc_).at("a.txt")[0], 'C');

    // The names are relative to the conflicted file's folder, with no slash, so In resolves them
    // only because a.txt sits directly in wc_.
    const auto names = client.As<client::ISvnWorkingCopy>()->GetConflictFiles(In("a.txt"));
    ASSERT_FALSE(names.oldName.empty());
    ASSERT_FALSE(names.newName.empty());
    ASSERT_FALSE(names.workingName.empty());
    EXPECT_EQ(names.oldName.find('/'), std::string::npos);
    // oldName holds the base, newName the repository's text, and workingName the local edit.
    EXPECT_EQ(ReadBytes(In(names.oldName)), "one\ntwo\nthree\n");
    EXPECT_EQ(ReadBytes(In(names.newName)), "one\nTHEIRS\nthree\n");
    EXPECT_EQ(ReadBytes(In(names.workingName)), "one\nMINE\nthree\n");

    // The merged text is written before resolving, and Resolved leaves it as it is.
    WriteFile(In("a.txt"), "one\nBOTH\nthree\n");
    // Cleared so ActionsFor below sees only what Resolved notified.
    sink->notifications.clear();
    client->Resolved(Paths({In("a.txt")}).Get(), false);
    EXPECT_EQ(SvnStatus(wc_), (std::map<std::string, std::string>{{"a.txt", "M      "}}));
    // Resolving removes all three conflict files.
    for (const auto& name : {names.oldName, names.newName, names.workingName}) {
        EXPECT_FALSE(Exists(In(name))) << name;
    }
    const auto actions = ActionsFor(*sink, In("a.txt"));
    EXPECT_NE(std::find(actions.begin(), actions.end(), client::kNotifyResolved), actions.end());
    EXPECT_EQ(ReadBytes(In("a.txt")), "one\nBOTH\nthree\n");

    // Without a text conflict there are no such files.
    EXPECT_NE(
        FailureOf([&] { client.As<client::ISvnWorkingCopy>()->GetConflictFiles(In("b.txt")); }), 0);
}

TEST_F(Updates, RevertRestoresMissingFilesAndDropsLocalChanges) {
    const auto client = MakeClient();
    const auto sink = Subscribe(client.Get());
    // Sets up four kinds of local change: an edit, a missing file, a scheduled add, and an edit
    // inside the folder sub.
    WriteFile(In("a.txt"), "changed\n");
    ASSERT_EQ(remove(In("b.txt").c_str()), 0);
    WriteFile(In("added.txt"), "added\n");
    Svn({"add", "-q", In("added.txt")});
    WriteFile(In("sub/c.txt"), "changed below\n");

    // Without recursion, the sub target reverts only the folder itself, so sub/c.txt keeps its
    // edit.
    client->Revert(Paths({In("a.txt"), In("b.txt"), In("added.txt"), In("sub")}).Get(), false);
    EXPECT_EQ(ReadBytes(In("a.txt")), "one\ntwo\nthree\n");
    EXPECT_EQ(ReadBytes(In("b.txt")), "b\n");
    // The add is unscheduled but the file stays on disk, so status shows it as unversioned.
    EXPECT_EQ(ReadBytes(In("added.txt")), "added\n");  // kept on disk, no longer scheduled
    EXPECT_EQ(SvnStatus(wc_), (std::map<std::string, std::string>{{"added.txt", "?      "},
                                                                  {"sub/c.txt", "M      "}}));
    // The missing file receives exactly one notification, a revert.
    EXPECT_EQ(ActionsFor(*sink, In("b.txt")), std::vector<int32_t>{client::kNotifyRevert});

    // With recursion set, RevertChanges reaches the edit inside sub.
    client->RevertChanges(Paths({In("sub")}).Get(), true);
    EXPECT_EQ(ReadBytes(In("sub/c.txt")), "c\n");
    EXPECT_EQ(SvnStatus(wc_), (std::map<std::string, std::string>{{"added.txt", "?      "}}));
}

TEST_F(Updates, AnUpdateDropsRepositoryDataKeptForTheBurst) {
    CommitElsewhere("b.txt", "b changed\n");
    const auto client = MakeClient();
    // Reads character 7 of the status entry text for a path, or '?' when the list has no entry for
    // it. Character 7 is '*' while the repository holds a newer b.txt.
    const auto column7 = [&](const std::string& path) {
        const auto list = client->Status(wc_, false, "", true, true, false, false);
        const auto entry = list->EntryOf(path);
        return entry ? entry->Text().at(7) : '?';
    };
    EXPECT_EQ(column7(In("b.txt")), '*');
    // The second status call in the burst reuses the repository's earlier answer.
    EXPECT_EQ(column7(In("b.txt")), '*');  // the burst keeps the repository's answer
    client->Update(Paths({In("b.txt")}).Get(), "HEAD", false, false);
    // After the update the mark is blank, so the update must have dropped the kept answer rather
    // than let it show '*' again.
    EXPECT_EQ(column7(In("b.txt")), ' ');
}

}  // namespace
}  // namespace harbrook::component::testing
