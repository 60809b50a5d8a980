// Status texts and entries: the column layout the provider reads, with and
// without repository data, and the repository data kept across a burst of
// per-folder questions.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "svn_sandbox.h"
#include "svnserve_fixture.h"

namespace harbrook::component::testing {
namespace {

// One status entry cut down to what the tests compare: the status text, the repository change
// kind, the node status and the repository lock owner.
struct Seen {
    std::string text;
    int32_t changeKind = 0;
    int32_t nodeStatus = 0;
    std::string repositoryLockOwner;
};

// name below the folder ("" for the folder itself) -> what the status said
std::map<std::string, Seen> StatusOf(client::ISvnClient* client, const std::string& folder,
                                     bool withRepository, bool allEntries = true) {
    // allEntries and withRepository go in fourth and fifth place; the other flags stay fixed for
    // every question asked through this helper.
    const auto list = client->Status(folder, false, "", allEntries, withRepository, false, false);
    std::map<std::string, Seen> seen;
    // The list is 1-based, from Item(1) to Item(Count()); an empty list skips the loop and gives
    // an empty map.
    for (int32_t i = 1; i <= list->Count(); ++i) {
        const auto entry = list->Item(i);
        const std::string path = entry->Path();
        // Strips the folder and the slash after it, so folder "/t/wc" and path "/t/wc/added.txt"
        // give "added.txt", and the folder's own entry gives "". Every other path must start with
        // folder plus a separator.
        const std::string name = path == folder ? "" : path.substr(folder.size() + 1);
        // The map keeps one entry per name, so a path listed twice keeps only its last entry.
        seen[name] = {entry->Text(), entry->RepositoryChangeKind(), entry->NodeStatus(),
                      entry->RepositoryLockOwner()};
        // Checks, for every entry, that the by-path lookups of the list agree with item-by-item
        // access.
        EXPECT_EQ(list->TextOf(path), entry->Text());
        EXPECT_EQ(list->EntryOf(path)->Path(), path);
    }
    return seen;
}

// Zero-based character of an entry's text. '#' stands both for a name that is not listed and for a
// text too short, so an eight-character text asked for column 8 gives '#'.
char Column(const std::map<std::string, Seen>& seen, const std::string& name, size_t column) {
    const auto found = seen.find(name);
    if (found == seen.end()) return '#';  // not listed
    return found->second.text.size() > column ? found->second.text[column] : '#';
}

class StatusTexts : public SvnSandbox {};

// Each file ends up in one kind of local state, so each status column can be checked against a
// known cause.
TEST_F(StatusTexts, LocalColumnsShowEachKindOfChange) {
    CommitFiles({{"trunk/modified.txt", "one\n"},
                 {"trunk/deleted.txt", "two\n"},
                 {"trunk/conflicted.txt", "base\n"},
                 {"trunk/locked.txt", "three\n"},
                 {"trunk/clean.txt", "four\n"}});
    const std::string wc = Root() + "/wc";
    Svn({"checkout", "-q", Url("trunk"), wc});
    const std::string other = Scratch();
    // A second checkout commits other content, so the later update meets the local edit of the
    // same file and conflicts.
    WriteFile(other + "/trunk/conflicted.txt", "theirs\n");
    Svn({"commit", "-q", "-m", "theirs", other});

    WriteFile(wc + "/modified.txt", "one changed\n");
    WriteFile(wc + "/added.txt", "new\n");
    Svn({"add", "-q", wc + "/added.txt"});
    Svn({"rm", "-q", wc + "/deleted.txt"});
    WriteFile(wc + "/unversioned.txt", "loose\n");
    WriteFile(wc + "/conflicted.txt", "mine\n");
    // With postpone the conflict stays unresolved, which is what makes column 0 show 'C'.
    Svn({"update", "-q", "--accept", "postpone", wc});
    // The lock is taken from this working copy, so its token is here and the local status already
    // shows 'K'.
    Svn({"lock", "-q", wc + "/locked.txt"});

    const auto client = MakeClient();
    const auto seen = StatusOf(client.Get(), wc, false);
    EXPECT_EQ(Column(seen, "modified.txt", 0), 'M');
    EXPECT_EQ(Column(seen, "added.txt", 0), 'A');
    EXPECT_EQ(Column(seen, "deleted.txt", 0), 'D');
    EXPECT_EQ(Column(seen, "conflicted.txt", 0), 'C');
    EXPECT_EQ(Column(seen, "unversioned.txt", 0), '?');
    EXPECT_EQ(Column(seen, "clean.txt", 0), ' ');
    EXPECT_EQ(Column(seen, "locked.txt", 5), 'K');
    EXPECT_EQ(Column(seen, "clean.txt", 5), ' ');
    // Without repository data, column 7 must be blank and no repository change kind may be
    // reported, for every entry.
    for (const auto& [name, entry] : seen) {
        EXPECT_EQ(Column(seen, name, 7), ' ') << name << " is out of date without the repository";
        EXPECT_EQ(entry.changeKind, client::kStatusNone) << name;
    }
    EXPECT_EQ(seen.at("modified.txt").nodeStatus, client::kStatusModified);

    // After the eighth character: working revision, last-changed revision, author.
    const auto item = [&](const char* what) {
        // Asks the command line for one item of clean.txt and keeps only its first line.
        const std::string out = Svn({"info", "--show-item", what, wc + "/clean.txt"});
        return out.substr(0, out.find('\n'));
    };
    const std::string extra = seen.at("clean.txt").text.substr(8);
    // Expected tail: a space, the working revision right-aligned in six characters, a space, the
    // last-changed revision aligned the same way, a space, the author. Revision "6" becomes " "
    // plus five spaces plus "6".
    EXPECT_EQ(extra, " " + std::string(6 - item("revision").size(), ' ') + item("revision") + " " +
                         std::string(6 - item("last-changed-revision").size(), ' ') +
                         item("last-changed-revision") + " " + item("last-changed-author"));
    // An unversioned entry carries only the eight status columns and no revision or author tail.
    EXPECT_EQ(seen.at("unversioned.txt").text.size(), 8u);

    // Only the changed items when not all entries are asked for.
    const auto changed = StatusOf(client.Get(), wc, false, false);
    EXPECT_EQ(changed.count("clean.txt"), 0u);
    EXPECT_EQ(changed.count("modified.txt"), 1u);
    // A lock alone is enough to keep an entry in the changed-only list.
    EXPECT_EQ(changed.count("locked.txt"), 1u);
}

// All changes are committed from another checkout and wc is never updated, so only a status that
// asks the repository can see them.
TEST_F(StatusTexts, RepositoryChangesShowOnlyWhenTheRepositoryIsAsked) {
    CommitFiles({{"trunk/same.txt", "same\n"},
                 {"trunk/changed.txt", "old\n"},
                 {"trunk/removed.txt", "gone soon\n"},
                 {"trunk/replaced.txt", "first life\n"}});
    const std::string wc = Root() + "/wc";
    Svn({"checkout", "-q", Url("trunk"), wc});

    const std::string other = Scratch();
    WriteFile(other + "/trunk/changed.txt", "new\n");
    WriteFile(other + "/trunk/arrived.txt", "hello\n");
    Svn({"add", "-q", other + "/trunk/arrived.txt"});
    Svn({"rm", "-q", other + "/trunk/removed.txt"});
    // Removing and re-adding the same name in one commit makes replaced.txt a replacement, which
    // is why kStatusReplaced is expected.
    Svn({"rm", "-q", other + "/trunk/replaced.txt"});
    WriteFile(other + "/trunk/replaced.txt", "second life\n");
    Svn({"add", "-q", other + "/trunk/replaced.txt"});
    Svn({"commit", "-q", "-m", "changes elsewhere", other});

    const auto client = MakeClient();
    const auto local = StatusOf(client.Get(), wc, false);
    // arrived.txt exists only in the repository, so a local status does not list it.
    EXPECT_EQ(local.count("arrived.txt"), 0u);
    for (const auto& [name, entry] : local) EXPECT_EQ(Column(local, name, 7), ' ') << name;

    const auto remote = StatusOf(client.Get(), wc, true);
    EXPECT_EQ(Column(remote, "same.txt", 7), ' ');
    EXPECT_EQ(remote.at("same.txt").changeKind, client::kStatusNone);
    const std::map<std::string, int32_t> expected = {{"changed.txt", client::kStatusModified},
                                                     {"arrived.txt", client::kStatusAdded},
                                                     {"removed.txt", client::kStatusDeleted},
                                                     {"replaced.txt", client::kStatusReplaced}};
    for (const auto& [name, kind] : expected) {
        ASSERT_EQ(remote.count(name), 1u) << name;
        // Each of the four names must be flagged '*' in column 7 and must also carry the matching
        // change kind.
        EXPECT_EQ(Column(remote, name, 7), '*') << name;
        EXPECT_EQ(remote.at(name).changeKind, kind) << name;
    }
    // An item only the repository has is listed, not versioned here.
    EXPECT_EQ(Column(remote, "arrived.txt", 0), ' ');
}

TEST_F(StatusTexts, AnotherUsersLockShowsOnlyWithRepositoryData) {
    CommitFiles({{"trunk/theirs.txt", "a\n"}, {"trunk/mine.txt", "b\n"}});
    SvnServe server(Root(), RepositoryPath());
    ASSERT_TRUE(server.Start());
    const std::string bobs = Root() + "/bob";
    SvnAs(kBob, kBobPassword, {"checkout", "-q", server.Url("repo/trunk"), bobs});
    SvnAs(kBob, kBobPassword, {"lock", "-q", "-m", "bob is editing", bobs + "/theirs.txt"});
    const std::string alices = Root() + "/alice";
    SvnAs(kAlice, kAlicePassword, {"checkout", "-q", server.Url("repo/trunk"), alices});
    SvnAs(kAlice, kAlicePassword, {"lock", "-q", alices + "/mine.txt"});

    const auto client = ClientAs(kAlice, kAlicePassword);
    const auto local = StatusOf(client.Get(), alices, false);
    // Bob's lock token is not in alice's working copy, so a local status cannot see his lock.
    EXPECT_EQ(Column(local, "theirs.txt", 5), ' ');
    EXPECT_EQ(Column(local, "mine.txt", 5), 'K');

    const auto remote = StatusOf(client.Get(), alices, true);
    // With repository data, another user's lock shows 'O' and its owner is reported.
    EXPECT_EQ(Column(remote, "theirs.txt", 5), 'O');
    EXPECT_EQ(remote.at("theirs.txt").repositoryLockOwner, kBob);
    EXPECT_EQ(Column(remote, "mine.txt", 5), 'K');
    // A lock is no newer version.
    EXPECT_EQ(Column(remote, "theirs.txt", 7), ' ');
}

// SetUp builds trunk with folders f1 to f4, checks them out into wc_, then commits from another
// checkout a change to f1/x.txt and a new f2/y.txt. wc_ is never updated, so f1 and f2 are out of
// date while f3 and f4 match the repository.
class RepositorySnapshots : public SvnSandbox {
  protected:
    void SetUp() override {
        SvnSandbox::SetUp();
        CommitFiles({{"trunk/f1/x.txt", "1\n"},
                     {"trunk/f2/x.txt", "2\n"},
                     {"trunk/f3/x.txt", "3\n"},
                     {"trunk/f4/x.txt", "4\n"}});
        wc_ = Root() + "/wc";
        Svn({"checkout", "-q", Url("trunk"), wc_});
        const std::string other = Scratch();
        WriteFile(other + "/trunk/f1/x.txt", "1 changed\n");
        WriteFile(other + "/trunk/f2/y.txt", "new\n");
        Svn({"add", "-q", other + "/trunk/f2/y.txt"});
        Svn({"commit", "-q", "-m", "elsewhere", other});
    }
    // Path of a direct child of the working copy.
    std::string Folder(const std::string& name) const { return wc_ + "/" + name; }

    std::string wc_;
};

TEST_F(RepositorySnapshots, ABurstSeesTheSameRepositoryDataAsSingleQuestions) {
    // Each client alone in a burst asks the plain way.
    std::map<std::string, std::map<std::string, Seen>> alone;
    // A fresh client per folder and a pause after each question give answers to compare the burst
    // against.
    for (const char* name : {"f1", "f2", "f3"}) {
        alone[name] = StatusOf(MakeClient().Get(), Folder(name), true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // end the burst
    }
    // One burst: the second question covers all three.
    const auto client = MakeClient();
    // One client asks f1, f1, f2, f3, f1 without pauses; every answer must match its lone
    // counterpart in size, text and change kind.
    for (const char* name : {"f1", "f1", "f2", "f3", "f1"}) {
        const auto burst = StatusOf(client.Get(), Folder(name), true);
        ASSERT_EQ(burst.size(), alone[name].size()) << name;
        for (const auto& [item, entry] : alone[name]) {
            ASSERT_EQ(burst.count(item), 1u) << name << "/" << item;
            EXPECT_EQ(burst.at(item).text, entry.text) << name << "/" << item;
            EXPECT_EQ(burst.at(item).changeKind, entry.changeKind) << name << "/" << item;
        }
    }
    // Keeps both sides from agreeing while both lack the remote changes: the lone answers must
    // show them.
    EXPECT_EQ(Column(alone["f1"], "x.txt", 7), '*');
    EXPECT_EQ(alone["f2"].at("y.txt").changeKind, client::kStatusAdded);
}

// Files edited after two questions must still show as modified and unversioned, so the
// working-copy part of an answer is not served from kept data.
TEST_F(RepositorySnapshots, TheWorkingCopyIsReadFreshForEveryQuestion) {
    const auto client = MakeClient();
    StatusOf(client.Get(), Folder("f1"), true);
    StatusOf(client.Get(), Folder("f2"), true);  // from here on repository data is kept
    WriteFile(Folder("f3") + "/x.txt", "edited just now\n");
    WriteFile(Folder("f3") + "/z.txt", "new file\n");
    const auto seen = StatusOf(client.Get(), Folder("f3"), true);
    EXPECT_EQ(Column(seen, "x.txt", 0), 'M');
    EXPECT_EQ(Column(seen, "z.txt", 0), '?');
}

// Mkdir works on a repository URL through the same client; the next question must already list the
// new folder as added there, which data kept from before the change would not hold.
TEST_F(RepositorySnapshots, AChangeThroughTheComponentDropsKeptData) {
    const auto client = MakeClient();
    StatusOf(client.Get(), Folder("f1"), true);
    StatusOf(client.Get(), Folder("f2"), true);
    client->Mkdir(Paths({Url("trunk/f4/made")}).Get(), "made");
    const auto seen = StatusOf(client.Get(), Folder("f4"), true);
    ASSERT_EQ(seen.count("made"), 1u);
    EXPECT_EQ(Column(seen, "made", 7), '*');
    EXPECT_EQ(seen.at("made").changeKind, client::kStatusAdded);
}

// ^/lib is pulled into trunk as ext through svn:externals and then changed elsewhere; ext is a
// separate working copy inside wc_, and its change must show although data for the outer copy is
// kept.
TEST_F(RepositorySnapshots, AWorkingCopyNestedInsideHasItsOwnRepositoryData) {
    CommitFiles({{"lib/x.txt", "library\n"}});
    const std::string setup = Scratch();
    Svn({"propset", "-q", "svn:externals", "^/lib ext", setup + "/trunk"});
    Svn({"commit", "-q", "-m", "external", setup});
    Svn({"update", "-q", wc_});
    const std::string other = Scratch();
    WriteFile(other + "/lib/x.txt", "library changed\n");
    Svn({"commit", "-q", "-m", "library", other});

    const auto client = MakeClient();
    StatusOf(client.Get(), Folder("f1"), true);
    StatusOf(client.Get(), Folder("f2"), true);  // kept data for the outer working copy
    const auto seen = StatusOf(client.Get(), Folder("ext"), true);
    EXPECT_EQ(Column(seen, "x.txt", 7), '*');
}

// The defaulted == compares all five fields, so a walk and a list agree only if each item matches
// exactly.
struct Walked {
    std::string path;
    std::string text;
    int32_t kind = 0;
    int32_t nodeStatus = 0;
    int32_t changeKind = 0;
    bool operator==(const Walked&) const = default;
};

// gtest finds this overload by argument lookup and uses it to print Walked values in failure
// messages.
void PrintTo(const Walked& item, std::ostream* out) {
    *out << item.path << " [" << item.text << "] " << item.kind << " " << item.nodeStatus << " "
         << item.changeKind;
}

// Copies each item handed to Receive into items, in arrival order.
class Collector final : public client::ISvnStatusReceiver {
  public:
    void Receive(const client::StatusWalkItem& item) override {
        items.push_back(
            {item.path, item.text, item.nodeKind, item.nodeStatus, item.repositoryChangeKind});
    }
    std::vector<Walked> items;
};

// A walk handed over item by item lists exactly what the gathered list
// holds, with and without the repository's data.
TEST_F(RepositorySnapshots, AWalkItemByItemListsWhatTheListHolds) {
    // One local edit and one unversioned file put both local columns into the comparison.
    WriteFile(Folder("f3") + "/x.txt", "local edit\n");
    WriteFile(Folder("f4") + "/loose.txt", "not versioned\n");
    for (const bool withRepository : {false, true}) {
        SCOPED_TRACE(withRepository ? "with the repository" : "working copy only");
        const auto list = MakeClient()->Status(wc_, true, "", true, withRepository, false, true);
        std::vector<Walked> listed;
        for (int32_t i = 1; i <= list->Count(); ++i) {
            const auto entry = list->Item(i);
            listed.push_back({entry->Path(), entry->Text(), entry->NodeKind(), entry->NodeStatus(),
                              entry->RepositoryChangeKind()});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a burst of its own
        Collector walked;
        MakeClient().As<client::ISvnClient2>()->StatusEach(wc_, true, withRepository, true, walked);
        // Subversion reports in another order when the repository's data
        // comes with the walk; what is reported is the same.
        const auto byPath = [](const Walked& a, const Walked& b) { return a.path < b.path; };
        // Both sides are sorted by path before comparing, so only the contents have to match, not
        // the order.
        std::sort(walked.items.begin(), walked.items.end(), byPath);
        std::sort(listed.begin(), listed.end(), byPath);
        EXPECT_EQ(walked.items, listed);
        // A local walk has at least ten entries: the root, f1 to f4, their four x.txt files and
        // loose.txt; this proves the walk went into the folders.
        EXPECT_GE(listed.size(), 10u);
        // A second pause keeps the next round's first question out of this burst.
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    }
}

// The receiver throws on its second item. FailureOf catches only ComError, so the receiver's
// std::runtime_error must come back as a component failure with a nonzero code, and seen == 2
// shows no further item was handed over.
TEST_F(RepositorySnapshots, AReceiverThatFailsEndsTheWalkWithItsFailure) {
    class Refusing final : public client::ISvnStatusReceiver {
      public:
        void Receive(const client::StatusWalkItem&) override {
            if (++seen == 2) throw std::runtime_error("enough");
        }
        int seen = 0;
    } refusing;
    const auto client = MakeClient();
    EXPECT_NE(FailureOf([&] {
                  client.As<client::ISvnClient2>()->StatusEach(wc_, true, false, true, refusing);
              }),
              platform::HResult{0});
    EXPECT_EQ(refusing.seen, 2);
}

// f3 is changed elsewhere after two questions, then a pause longer than a second follows; the next
// answer must show the change, so kept data does not outlive the pause.
TEST_F(RepositorySnapshots, KeptDataEndsWithTheBurst) {
    const auto client = MakeClient();
    StatusOf(client.Get(), Folder("f1"), true);
    StatusOf(client.Get(), Folder("f2"), true);
    const std::string other = Scratch();
    WriteFile(other + "/trunk/f3/x.txt", "3 changed elsewhere\n");
    Svn({"commit", "-q", "-m", "later", other});
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const auto seen = StatusOf(client.Get(), Folder("f3"), true);
    EXPECT_EQ(Column(seen, "x.txt", 7), '*');
}

}  // namespace
}  // namespace harbrook::component::testing
