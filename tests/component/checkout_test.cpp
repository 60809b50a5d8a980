// Joining local folders to repository folders: files already on disk are kept,
// a folder inside a working copy joins it, and the joined files are recorded
// so that status does not have to read them.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "svn_sandbox.h"

namespace harbrook::component::testing {
namespace {

// Fixture that commits five files under trunk, two of them in nested subfolders, so the tests can
// check that non-recursive joins leave sub and deeper out.
class Joining : public SvnSandbox {
  protected:
    void SetUp() override {
        SvnSandbox::SetUp();
        CommitFiles({{"trunk/same.txt", "same content\n"},
                     {"trunk/different.txt", "repository content\n"},
                     {"trunk/missing.txt", "only in the repository\n"},
                     {"trunk/sub/inner.txt", "inner\n"},
                     {"trunk/sub/deeper/deep.txt", "deep\n"}});
    }

    // `svn status` of a folder as name -> first column.
    std::map<std::string, char> SvnStatus(const std::string& folder) {
        // Maps each path to its status column, relative to `folder`.
        std::map<std::string, char> columns;
        const std::string out = Svn({"status", "-v", folder});
        size_t start = 0;
        while (start < out.size()) {
            const size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            // A last line without a newline gives end == npos; start then jumps to the end so the
            // loop stops.
            start = end == std::string::npos ? out.size() : end + 1;
            const size_t slash = line.find(folder);
            if (slash == std::string::npos) continue;
            // The name is whatever follows the folder path, with the leading slash dropped; the
            // folder itself maps to "". Lines that do not contain the folder path are skipped.
            std::string name = line.substr(slash + folder.size());
            if (!name.empty() && name[0] == '/') name.erase(0, 1);
            columns[name] = line[0];
        }
        return columns;
    }

    // What `svn diff` of a folder says changed: the files and their changed
    // lines, not the revisions they are compared with.
    static std::string DiffLines(const std::string& folder) {
        // Keeps the file names and changed lines of `svn diff`, so two diffs can be compared.
        std::string kept;
        std::istringstream out(Svn({"diff", folder}));
        for (std::string line; std::getline(out, line);) {
            // The ---/+++ headers carry revision numbers and must be dropped before the "-"/"+"
            // test below, which would otherwise keep them.
            if (line.starts_with("---") || line.starts_with("+++")) continue;
            if (line.starts_with("Index: ") || line.starts_with("@@") || line.starts_with("-") ||
                line.starts_with("+")) {
                kept += line + "\n";
            }
        }
        return kept;
    }

    // Mirrors the fixture's trunk: one identical file, one with different content, one unversioned
    // extra; missing.txt is left out.
    void FillLocalFolder(const std::string& folder) {
        mkdir(folder.c_str(), 0755);
        WriteFile(folder + "/same.txt", "same content\n");
        WriteFile(folder + "/different.txt", "local content\n");
        WriteFile(folder + "/extra.txt", "only here\n");
    }

    // The size and time the working copy recorded for a file, and whether
    // they match the file on disk: when they do, status compares nothing.
    bool Recorded(client::ISvnClient* client, const std::string& file) {
        // Item is indexed from 1, and exactly one record is expected for the one path.
        const auto records = client->Info(Paths({file}).Get(), "", "", false);
        if (records->Count() != 1) return false;
        const auto record = records->Item(1)->Record();
        struct stat info {};
        if (stat(file.c_str(), &info) != 0) return false;
        // Converts to microseconds for comparison with recordedTime, e.g. 5 s and 2,500,000 ns
        // gives 5,002,500.
        const int64_t mtime =
            static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000 + info.st_mtim.tv_nsec / 1000;
        return record.recordedSize == info.st_size && record.recordedTime == mtime;
    }
};

// Joining keeps the local content of different.txt (status M), leaves extra.txt unversioned (?),
// and fetches missing.txt.
TEST_F(Joining, AFolderWithFilesBecomesAWorkingCopyKeepingThem) {
    const std::string folder = Root() + "/project";
    FillLocalFolder(folder);
    const auto client = MakeClient();
    const int32_t revision =
        client->Checkout(Paths({Url("trunk"), folder}).Get(), "HEAD", "", false, false);
    EXPECT_EQ(revision, HeadRevision());

    const auto columns = SvnStatus(folder);
    EXPECT_EQ(columns.at("same.txt"), ' ');
    EXPECT_EQ(columns.at("different.txt"), 'M');
    EXPECT_EQ(columns.at("extra.txt"), '?');
    EXPECT_EQ(columns.at("missing.txt"), ' ');
    EXPECT_EQ(ReadBytes(folder + "/different.txt"), "local content\n");
    EXPECT_EQ(ReadBytes(folder + "/missing.txt"), "only in the repository\n");
    // Not recursive: the repository's sub-folders stay out.
    EXPECT_FALSE(Exists(folder + "/sub"));

    // The files it found on disk are recorded like fetched ones.
    EXPECT_TRUE(Recorded(client.Get(), folder + "/same.txt"));
    EXPECT_TRUE(Recorded(client.Get(), folder + "/missing.txt"));
}

// A second checkout into a subfolder of the first: the absence of .svn in sub shows that sub
// joined the parent working copy instead of becoming one of its own. The local inner.txt matches
// the repository, mine.txt stays unversioned, and deeper is not fetched.
TEST_F(Joining, AFolderInsideAWorkingCopyJoinsIt) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const std::string sub = project + "/sub";
    mkdir(sub.c_str(), 0755);
    WriteFile(sub + "/inner.txt", "inner\n");
    WriteFile(sub + "/mine.txt", "mine\n");

    client->Checkout(Paths({Url("trunk/sub"), sub}).Get(), "HEAD", "", false, false);
    EXPECT_FALSE(Exists(sub + "/.svn")) << "a separate working copy was made";
    const auto columns = SvnStatus(project);
    EXPECT_EQ(columns.at("sub"), ' ');
    EXPECT_EQ(columns.at("sub/inner.txt"), ' ');
    EXPECT_EQ(columns.at("sub/mine.txt"), '?');
    EXPECT_TRUE(Recorded(client.Get(), sub + "/inner.txt"));
    EXPECT_FALSE(Exists(sub + "/deeper"));
    EXPECT_TRUE(client.As<client::ISvnWorkingCopy>()->IsVersionedFolder(sub));
}

// RegisterFolder brings sub in with its files only.
TEST_F(Joining, RegisterFolderBringsARepositoryFolderIn) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const auto wc = client.As<client::ISvnWorkingCopy>();
    ASSERT_FALSE(wc->IsVersionedFolder(project + "/sub"));

    wc->RegisterFolder(project + "/sub");
    EXPECT_TRUE(wc->IsVersionedFolder(project + "/sub"));
    EXPECT_EQ(ReadBytes(project + "/sub/inner.txt"), "inner\n");
    EXPECT_FALSE(Exists(project + "/sub/deeper"));
    EXPECT_EQ(SvnStatus(project).at("sub/inner.txt"), ' ');
    // Asking again changes nothing, and a deeper folder keeps its depth.
    wc->RegisterFolder(project + "/sub");
    Svn({"update", "-q", "--set-depth", "infinity", project + "/sub"});
    wc->RegisterFolder(project + "/sub");
    EXPECT_TRUE(Exists(project + "/sub/deeper/deep.txt"));
}

// After a folder's deletion is committed the working copy remembers it as
// gone; a folder of that name made again in the repository still joins.
TEST_F(Joining, AFolderWhoseDeletionWasCommittedJoinsAgain) {
    const std::string project = Root() + "/project";
    const std::string sub = project + "/sub";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", true, false);
    // --keep-local leaves the files on disk; committing at empty depth commits only the folder's
    // deletion.
    Svn({"rm", "-q", "--keep-local", sub});
    Svn({"commit", "-q", "-m", "gone", "--depth", "empty", sub});
    // The recreated trunk/sub is empty, so the inner.txt still on disk shows as unversioned after
    // the join.
    Svn({"mkdir", "-q", "-m", "again", Url("trunk/sub")});
    const auto wc = client.As<client::ISvnWorkingCopy>();
    ASSERT_FALSE(wc->IsVersionedFolder(sub));

    EXPECT_EQ(client->Checkout(Paths({Url("trunk/sub"), sub}).Get(), "HEAD", "", false, false),
              HeadRevision());
    EXPECT_TRUE(wc->IsVersionedFolder(sub));
    EXPECT_FALSE(Exists(sub + "/.svn"));
    EXPECT_EQ(SvnStatus(project).at("sub/inner.txt"), '?');
}

// Paths tried: an unversioned folder in the working copy, a folder outside it, a nonexistent path,
// a file, the working-copy root and the filesystem root. None may throw, and the unversioned
// folder stays unversioned.
TEST_F(Joining, RegisterFolderAcceptsPathsItCannotJoin) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const auto wc = client.As<client::ISvnWorkingCopy>();
    const std::string loose = project + "/not-in-repository";
    mkdir(loose.c_str(), 0755);
    for (const std::string& path : {loose, Root() + "/outside", Root() + "/no/such/folder",
                                    project + "/same.txt", project, std::string("/")}) {
        EXPECT_NO_THROW(wc->RegisterFolder(path)) << path;
    }
    EXPECT_FALSE(wc->IsVersionedFolder(loose));
    EXPECT_EQ(SvnStatus(project).at("not-in-repository"), '?');
}

// The nested files-depth checkout is a working copy of its own, shown as ? in the parent. After
// RegisterFolder its .svn is gone, sub belongs to the parent, and the nested edit survives as M.
TEST_F(Joining, ANestedWorkingCopyOfTheSameFolderMergesIntoItsParent) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const std::string sub = project + "/sub";
    Svn({"checkout", "-q", "--depth", "files", Url("trunk/sub"), sub});
    WriteFile(sub + "/inner.txt", "edited in the nested copy\n");
    ASSERT_EQ(SvnStatus(project).at("sub"), '?');

    client.As<client::ISvnWorkingCopy>()->RegisterFolder(sub);
    EXPECT_FALSE(Exists(sub + "/.svn"));
    const auto columns = SvnStatus(project);
    EXPECT_EQ(columns.at("sub"), ' ');
    EXPECT_EQ(columns.at("sub/inner.txt"), 'M');
    EXPECT_EQ(ReadBytes(sub + "/inner.txt"), "edited in the nested copy\n");
}

// A scheduled addition keeps the nested copy separate, and the addition stays recorded.
TEST_F(Joining, ANestedWorkingCopyWithScheduledChangesIsLeftAlone) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    const std::string sub = project + "/sub";
    Svn({"checkout", "-q", "--depth", "files", Url("trunk/sub"), sub});
    WriteFile(sub + "/planned.txt", "to be added\n");
    Svn({"add", "-q", sub + "/planned.txt"});

    client.As<client::ISvnWorkingCopy>()->RegisterFolder(sub);
    EXPECT_TRUE(Exists(sub + "/.svn"));
    EXPECT_EQ(SvnStatus(sub).at("planned.txt"), 'A');
}

// A nested copy behind the repository, and one with a commit of its own
// (its other items one revision behind), merge at the newest revision they
// have and at their own depth: their files compare as before.
TEST_F(Joining, ANestedWorkingCopyMergesAtItsOwnDepthAndRevision) {
    // "behind": the repository moves on after the nested checkout, so the nested copy is one
    // revision behind head. "own commit": the nested copy's commit is itself the head.
    for (const bool ownCommit : {false, true}) {
        SCOPED_TRACE(ownCommit ? "own commit" : "behind");
        const std::string project = Root() + (ownCommit ? "/committed" : "/behind");
        const auto client = MakeClient();
        client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
        const std::string sub = project + "/sub";
        Svn({"checkout", "-q", Url("trunk/sub"), sub});
        if (ownCommit) {
            WriteFile(sub + "/inner.txt", "inner, committed here\n");
            Svn({"commit", "-q", "-m", "from the nested copy", sub});
        } else {
            CommitFiles({{"trunk/sub/inner.txt", "inner, later\n"}});
        }
        // Expected revision: head for the own commit, head - 1 when behind.
        const std::string expectedRevision = std::to_string(HeadRevision() - (ownCommit ? 0 : 1));
        WriteFile(sub + "/deeper/deep.txt", "deep, edited\n");
        // The diff and the file content are captured before the merge so that they can be compared
        // with those after it.
        const std::string diff = DiffLines(sub);
        const std::string inner = ReadBytes(sub + "/inner.txt");

        client.As<client::ISvnWorkingCopy>()->RegisterFolder(sub);
        EXPECT_FALSE(Exists(sub + "/.svn"));
        const auto columns = SvnStatus(project);
        EXPECT_EQ(columns.at("sub/deeper"), ' ');
        EXPECT_EQ(columns.at("sub/deeper/deep.txt"), 'M');
        EXPECT_EQ(columns.at("sub/inner.txt"), ' ');
        EXPECT_EQ(DiffLines(sub), diff);
        EXPECT_EQ(ReadBytes(sub + "/inner.txt"), inner);
        // Both the folder and its subfolder must end at the expected revision and at infinity
        // depth.
        for (const std::string& item : {sub, sub + "/deeper"}) {
            EXPECT_EQ(Svn({"info", "--show-item", "revision", item}), expectedRevision + "\n")
                << item;
            EXPECT_EQ(Svn({"info", "--show-item", "depth", item}), "infinity\n") << item;
        }
    }
}

// What only the nested copy's database records (a lock token, a changelist,
// items at other revisions or depths than the merge would give them) keeps
// it a working copy of its own; its local change stays in any case.
TEST_F(Joining, ANestedWorkingCopyIsLeftAloneWhenMergingWouldLoseWhatItRecords) {
    // Strips trailing newlines from `svn info --show-item` output.
    const auto show = [](const std::string& item, const std::string& path) {
        std::string text = Svn({"info", "--show-item", item, path});
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text;
    };
    struct Case {
        const char* name;
        std::function<void(const std::string& nested)> arrange;
        std::function<void(const std::string& nested)> stillRecorded;
    };
    // `first` is the revision every nested copy starts at; `later` is head + 1, the revision the
    // single CommitFiles below makes.
    const std::string first = std::to_string(HeadRevision());
    const std::string later = std::to_string(HeadRevision() + 1);
    const std::vector<Case> cases{
        {"lock token",
         [](const std::string& nested) {
             // Only an up-to-date file can be locked.
             Svn({"update", "-q", nested});
             Svn({"lock", "-q", "--username", "tester", nested + "/inner.txt"});
         },
         [](const std::string& nested) {
             EXPECT_NE(Svn({"info", nested + "/inner.txt"}).find("Lock Token: "),
                       std::string::npos);
         }},
        {"changelist",
         [](const std::string& nested) {
             Svn({"changelist", "-q", "planned", nested + "/inner.txt"});
         },
         [&](const std::string& nested) {
             EXPECT_EQ(show("changelist", nested + "/inner.txt"), "planned");
         }},
        {"partly updated",
         [&](const std::string& nested) {
             // Only inner.txt moves to later; deep.txt stays at first with its old content.
             Svn({"update", "-q", "-r", later, nested + "/inner.txt"});
         },
         [&](const std::string& nested) {
             EXPECT_EQ(show("revision", nested + "/inner.txt"), later);
             EXPECT_EQ(show("revision", nested + "/deeper/deep.txt"), first);
             EXPECT_EQ(ReadBytes(nested + "/deeper/deep.txt"), "deep\n");
         }},
        {"shallower below",
         [](const std::string& nested) {
             Svn({"update", "-q", "--set-depth", "empty", nested + "/deeper"});
         },
         [&](const std::string& nested) { EXPECT_EQ(show("depth", nested + "/deeper"), "empty"); }},
    };
    const auto client = MakeClient();
    std::vector<std::string> nestedCopies;
    // All nested copies are made before the commit, so each starts at revision first.
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string project = Root() + "/project" + std::to_string(i);
        client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
        nestedCopies.push_back(project + "/sub");
        Svn({"checkout", "-q", Url("trunk/sub"), nestedCopies.back()});
    }
    CommitFiles({{"trunk/sub/inner.txt", "inner, later\n"},
                 {"trunk/sub/deeper/deep.txt", "deep, later\n"}});

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::string& nested = nestedCopies[i];
        cases[i].arrange(nested);
        // The local edit is made after arranging, so it must survive whether or not the merge is
        // refused.
        WriteFile(nested + "/inner.txt", "edited here\n");

        client.As<client::ISvnWorkingCopy>()->RegisterFolder(nested);
        EXPECT_TRUE(Exists(nested + "/.svn"));
        // wc-root still naming the nested folder shows that it stayed a working copy of its own.
        EXPECT_EQ(show("wc-root", nested), nested);
        cases[i].stillRecorded(nested);
        EXPECT_EQ(SvnStatus(nested).at("inner.txt"), 'M');
        EXPECT_EQ(ReadBytes(nested + "/inner.txt"), "edited here\n");
    }
}

// Checks out trunk/sub at depth empty as a working copy of its own, even inside the project; the
// commit just before makes the returned revision the new head, and no files are fetched.
TEST_F(Joining, AFolderAloneIsCheckedOutWithoutItsFilesEvenInsideAWorkingCopy) {
    const std::string project = Root() + "/project";
    const auto client = MakeClient();
    client->Checkout(Paths({Url("trunk"), project}).Get(), "HEAD", "", false, false);
    CommitFiles({{"trunk/later.txt", "later\n"}});
    const std::string alone = project + "/sub";

    const int32_t revision =
        client.As<client::ISvnClientEx>()->CheckoutFolderAlone(Url("trunk/sub"), alone, "");
    EXPECT_EQ(revision, HeadRevision());
    EXPECT_EQ(Svn({"info", "--show-item", "depth", alone}), "empty\n");
    EXPECT_EQ(Svn({"info", "--show-item", "wc-root", alone}), alone + "\n");
    EXPECT_FALSE(Exists(alone + "/inner.txt"));
    EXPECT_FALSE(Exists(alone + "/deeper"));
}

}  // namespace
}  // namespace harbrook::component::testing
