// How often the client is asked: once per folder and burst, once more when
// the repository's data is wanted later; what a missing file triggers; what
// the repository's absence leaves.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "provider/last_error.h"
#include "status_fixture.h"

namespace harbrook::provider::testing {
namespace {

namespace names = infra::settings;

class StatusRefresh : public StatusTest {};

TEST_F(StatusRefresh, OneClientCallPerFolderAndBurstAndOneMoreForTheRepository) {
    CommitFromOther("d.txt", "d changed\n");
    WriteFile(InWc("a.txt"), "a changed\n");
    DebugLogTail log;
    {
        const Operation operation(Provider());
        int32_t status = 0;
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt", "e.txt", "A.TXT"}) {
            EXPECT_TRUE(Provider().GetFileStatus(InWc(name), status));
        }
        EXPECT_EQ(status, 0x1003);  // the cache ignores letter case
        EXPECT_TRUE(Provider().GetFileStatus(InWc("sub/x.txt"), status));
        EXPECT_EQ(StatusCalls(log, WorkingCopy()), 1u);
        EXPECT_EQ(StatusCalls(log, InWc("sub")), 1u);
    }
    // Later operations of the same burst.
    {
        const Operation operation(Provider());
        int32_t kind = 0;
        EXPECT_TRUE(Provider().GetChangeStatus(InWc("d.txt"), kind));  // wants the repository
        EXPECT_EQ(kind, SCC_CHANGE_DIFFERENT);
    }
    {
        const Operation operation(Provider());
        int32_t status = 0;
        EXPECT_TRUE(Provider().GetFileStatus(InWc("d.txt"), status));
        EXPECT_EQ(status, 0x21);  // answered from the repository's data
        int32_t kind = 0;
        EXPECT_TRUE(Provider().GetChangeStatus(InWc("b.txt"), kind));
        std::string code;
        EXPECT_TRUE(Provider().FetchFolderStatus(InWc("d.txt"), true, code));
    }
    EXPECT_EQ(StatusCalls(log, WorkingCopy()), 2u);

    // A new burst asks again.
    EndBurst();
    EXPECT_EQ(StatusOf(InWc("a.txt")), 0x1003);
    EXPECT_EQ(StatusCalls(log, WorkingCopy()), 3u);
}

TEST_F(StatusRefresh, AMissingFileLoadsItsFolderWithTheRepositoryOnce) {
    // Only the repository has it.
    WriteFile(InOther("added.txt"), "new\n");
    Alice({"add", "-q", InOther("added.txt")});
    Alice({"commit", "-q", "-m", "added", OtherCopy()});
    Set(names::kServerStatus, "0");
    DebugLogTail log;
    {
        const Operation operation(Provider(), true);
        int32_t status = -1;
        EXPECT_TRUE(Provider().GetFileStatus(InWc("added.txt"), status));
        EXPECT_EQ(status, 0x21);
        EXPECT_EQ(StatusCalls(log, WorkingCopy()), 2u);  // without, then with the repository

        EXPECT_TRUE(Provider().GetFileStatus(InWc("nowhere.txt"), status));
        EXPECT_EQ(status, 0);
        // A file of a folder that is missing too: the folder is made, to
        // become a working-copy folder when the repository has it.
        EXPECT_TRUE(Provider().GetFileStatus(InWc("gone/file.txt"), status));
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(infra::PathParts(InWc("gone")).IsFolder());
        EXPECT_TRUE(Provider().GetFileStatus(InWc("added.txt"), status));
        EXPECT_EQ(status, 0x21);
    }
    EXPECT_EQ(StatusCalls(log, WorkingCopy()), 2u);
    EXPECT_EQ(Written("Fetching status for : " + WorkingCopy()), 1u);
}

TEST_F(StatusRefresh, ExtraTextAndRepositoryNewerCodes) {
    CommitFromOther("d.txt", "d changed\n");
    WriteFile(InWc("a.txt"), "a changed\n");
    const Operation operation(Provider());

    std::string extra = "stale";
    EXPECT_TRUE(Provider().GetFileExtraInfo(InWc("a.txt"), extra));
    EXPECT_EQ(extra, "");  // nothing loaded yet, and nothing is loaded for it

    // Without the flag a file on disk is answered from the working copy alone.
    std::string code;
    EXPECT_FALSE(Provider().FetchFolderStatus(InWc("d.txt"), false, code));
    EXPECT_EQ(code, "         ");
    EXPECT_TRUE(Provider().FetchFolderStatus(InWc("d.txt"), true, code));
    EXPECT_EQ(code, "       *M");
    EXPECT_FALSE(Provider().FetchFolderStatus(InWc("a.txt"), false, code));
    EXPECT_EQ(code, "M        ");
    EXPECT_FALSE(Provider().FetchFolderStatus(InWc("unknown.txt"), false, code));
    EXPECT_EQ(code, "");

    // The client's columns after the eighth: working revision, last change, author.
    std::string author = Svn({"info", "--show-item", "last-changed-author", InWc("a.txt")});
    while (!author.empty() && (author.back() == '\n' || author.back() == ' ')) {
        author.pop_back();
    }
    EXPECT_TRUE(Provider().GetFileExtraInfo(InWc("a.txt"), extra));
    EXPECT_EQ(extra, "      1      1 " + author);
    EXPECT_TRUE(Provider().GetFileExtraInfo(InWc("new.txt"), extra));
    EXPECT_EQ(extra, "");
}

// The project was found online in this burst, then the server went away: the
// load with the repository's data fails and what the folder had stays.
TEST_F(StatusRefresh, AFailedLoadKeepsWhatTheFolderHad) {
    WriteFile(InWc("a.txt"), "a changed\n");
    DebugLogTail log;
    const Operation operation(Provider());
    ASSERT_TRUE(Provider().IsProjectsOnline(true, ""));
    int32_t status = -1;
    EXPECT_TRUE(Provider().GetFileStatus(InWc("a.txt"), status));
    EXPECT_EQ(status, 0x1003);
    Server().Stop();
    std::string code;
    EXPECT_FALSE(Provider().FetchFolderStatus(InWc("a.txt"), true, code));
    EXPECT_EQ(code.substr(0, 1), "M");
    EXPECT_EQ(StatusCalls(log, WorkingCopy()), 2u);
    EXPECT_TRUE(Provider().GetFileStatus(InWc("a.txt"), status));
    EXPECT_EQ(status, 0x1003);
    EXPECT_TRUE(Provider().GetFileStatus(InWc("b.txt"), status));
    EXPECT_EQ(status, 0x1);
}

// The project was found online in an earlier burst and the server went away
// since: the first load with the repository's data fails, and the rest of the
// burst is answered from the working copy, locks and changes included, with
// one failing connection in all.
TEST_F(StatusRefresh, ARepositoryGoneSinceTheLastCheckMakesTheBurstOffline) {
    Alice({"lock", "-q", InWc("a.txt")});
    WriteFile(InWc("a.txt"), "a changed\n");
    WriteFile(InWc("sub/x.txt"), "x changed\n");
    Set(names::kServerStatus, "1");
    {
        const Operation operation(Provider());
        ASSERT_TRUE(Provider().IsProjectsOnline(true, ""));
    }
    EndBurst();
    Server().Stop();
    const auto failedCalls = [](const DebugLogTail& log) {
        const auto lines = log.Lines();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("COM.SvnClient.Error");
        });
    };
    const std::vector<std::string> names{"a.txt", "b.txt", "sub/x.txt", "c.txt", "A.TXT"};
    const std::vector<int32_t> expected{0x100b, 0x1, 0x1003, 0x1, 0x100b};
    DebugLogTail log;
    for (int burst = 1; burst <= 2; ++burst) {
        SCOPED_TRACE(burst);
        std::vector<int32_t> statuses;
        {
            const Operation operation(Provider(), true);
            for (const auto& name : names) {
                int32_t status = -1;
                EXPECT_TRUE(Provider().GetFileStatus(InWc(name), status));
                statuses.push_back(status);
            }
        }
        EXPECT_EQ(statuses, expected);
        // Each burst tries the repository once, then no more.
        EXPECT_EQ(failedCalls(log), burst);
        EXPECT_EQ(Written("Work in off-line mode."), 2u * burst);  // one line per folder
        EndBurst();
    }
}

// Needs the online check: until the project's reachability is checked for
// real, a stopped server shows as a client failure instead.
TEST_F(StatusRefresh, OfflineTheStatusComesFromTheWorkingCopyAlone) {
    WriteFile(InWc("a.txt"), "a changed\n");
    Server().Stop();
    Set(names::kServerStatus, "1");
    DebugLogTail log;
    {
        const Operation operation(Provider(), true);
        int32_t status = -1;
        EXPECT_TRUE(Provider().GetFileStatus(InWc("a.txt"), status));
        EXPECT_EQ(status, 0x1003);
        // The folder's other files come from the same load: offline, asking
        // again in this burst would only give the same answer.
        EXPECT_TRUE(Provider().GetFileStatus(InWc("b.txt"), status));
        EXPECT_EQ(status, 0x1);
        std::string code = "kept";
        EXPECT_FALSE(Provider().FetchFolderStatus(InWc("a.txt"), true, code));
    }
    EXPECT_EQ(StatusCalls(log, WorkingCopy()), 1u);
    EXPECT_EQ(Written("Work in off-line mode."), 1u);
}

}  // namespace
}  // namespace harbrook::provider::testing
