// How the status queries fill the IDE's arrays and call its callbacks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/settings.h"
#include "ui/command_ids.h"

namespace harbrook::exports::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class StatusQueriesTest : public ExportsTest {};

// SccQueryInfo stops at the first file the provider has no status for: a.c is written, while
// unknown.c and every file after it keep -7. Once unknown.c has a status, SccDirQueryInfo answers
// all three, as the plain numbers of the statuses set. A null status array fails even though names
// are given.
TEST_F(StatusQueriesTest, TheFirstFailureEndsTheLoop) {
    Provider().statuses = {{"/work/a.c", SCC_STATUS_CONTROLLED}, {"/work/c.c", 0}};
    const char* files[] = {"/work/a.c", "/work/unknown.c", "/work/c.c"};
    LONG statuses[3] = {-7, -7, -7};
    EXPECT_EQ(SccQueryInfo(Context(), 3, files, statuses), SCC_E_NONSPECIFICERROR);
    EXPECT_THAT(statuses, ElementsAre(SCC_STATUS_CONTROLLED, -7, -7));

    Provider().statuses["/work/unknown.c"] = SCC_STATUS_CONTROLLED | SCC_STATUS_CHECKEDOUT;
    EXPECT_EQ(SccDirQueryInfo(Context(), 3, files, statuses), SCC_OK);
    EXPECT_THAT(statuses, ElementsAre(1, 3, 0));
    EXPECT_EQ(SccQueryInfo(Context(), 3, files, nullptr), SCC_E_NONSPECIFICERROR);
}

// cancelAt is the 1-based callback call that returns 0 to cancel the query; -1 never cancels.
struct Reported {
    std::vector<std::string> names;
    std::vector<std::string> texts;
    std::vector<QUERYINFOEXDATA> records;
    int cancelAt = -1;
};

// Copies the record and both strings while the call lasts. With cancelAt 2, the second call
// returns 0.
BOOL RecordInfo(LPVOID data, QUERYINFOEXDATA* record) {
    auto& reported = *static_cast<Reported*>(data);
    reported.records.push_back(*record);
    reported.names.emplace_back(record->lpFileName);
    reported.texts.emplace_back(record->lpExtraText);
    return static_cast<int>(reported.names.size()) == reported.cancelAt ? 0 : 1;
}

// The callback cancels at b.c, yet c.c still gets its status 0 and the result is
// SCC_I_OPERATIONCANCELED. The 400-character extra text of b.c reaches the callback cut to 267
// characters.
TEST_F(StatusQueriesTest, ExtendedQueryCancelledByItsCallbackStillFillsEveryStatus) {
    Provider().statuses = {{"/work/a.c", 1}, {"/work/b.c", 1}, {"/work/c.c", 0}};
    Provider().extraTexts = {{"/work/a.c", "r12 ann"}, {"/work/b.c", std::string(400, 'x')}};
    const char* files[] = {"/work/a.c", "/work/b.c", "/work/c.c"};
    LONG statuses[3] = {};
    Reported reported;
    reported.cancelAt = 2;

    EXPECT_EQ(SccQueryInfoEx(Context(), 3, files, statuses, RecordInfo, &reported),
              SCC_I_OPERATIONCANCELED);

    EXPECT_THAT(statuses, ElementsAre(1, 1, 0));
    EXPECT_THAT(reported.names, ElementsAre("/work/a.c", "/work/b.c"));
    EXPECT_EQ(reported.texts[0], "r12 ann");
    EXPECT_EQ(reported.texts[1], std::string(267, 'x'));
    EXPECT_EQ(reported.records[0].dwSize, sizeof(QUERYINFOEXDATA));
    EXPECT_EQ(reported.records[0].dwReserved1, 0u);
    EXPECT_EQ(reported.records[0].dwOne, 1u);
}

// Without a context, status and remaining are still set to 0 and the name buffer keeps its text. A
// null name buffer fails even with a context.
TEST_F(StatusQueriesTest, EventsLeaveDefinedOutputsEvenWithoutAContext) {
    LONG status = 5;
    LONG remaining = 5;
    char name[260] = "untouched";
    EXPECT_EQ(SccGetEvents(nullptr, name, &status, &remaining), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(remaining, 0);
    EXPECT_STREQ(name, "untouched");
    EXPECT_EQ(SccGetEvents(Context(), name, &status, &remaining), SCC_OK);
    EXPECT_EQ(SccGetEvents(Context(), nullptr, &status, &remaining), SCC_E_NONSPECIFICERROR);
}

using DirEntries = std::vector<std::pair<BOOL, std::string>>;

// Appends entries in the order the callbacks arrive, so ElementsAre also checks that order.
BOOL RecordDirEntry(LPVOID data, BOOL isFolder, LPCSTR path) {
    static_cast<DirEntries*>(data)->emplace_back(isFolder, path);
    return 1;
}

// With SCC_PDL_RECURSIVE only folders are reported, without their trailing slash and joined under
// /work; the provider receives the flags as {1}. SCC_PDL_INCLUDEFILES adds the files, flagged 0,
// in the listing's own order.
TEST_F(StatusQueriesTest, DirectoryListingsReportFoldersAndOnRequestFiles) {
    Provider().listings["/work"] = {"sub/", "a.c", "sub/deeper/", "sub/b.c"};
    const char* folders[] = {"/work"};
    DirEntries entries;
    EXPECT_EQ(
        SccPopulateDirList(Context(), 1, folders, RecordDirEntry, &entries, SCC_PDL_RECURSIVE),
        SCC_OK);
    EXPECT_THAT(entries, ElementsAre(Pair(1, "/work/sub"), Pair(1, "/work/sub/deeper")));
    EXPECT_EQ(Provider().Find("PopulateDirList")->flags, (std::vector<int32_t>{1}));

    entries.clear();
    EXPECT_EQ(
        SccPopulateDirList(Context(), 1, folders, RecordDirEntry, &entries, SCC_PDL_INCLUDEFILES),
        SCC_OK);
    EXPECT_THAT(entries, ElementsAre(Pair(1, "/work/sub"), Pair(0, "/work/a.c"),
                                     Pair(1, "/work/sub/deeper"), Pair(0, "/work/sub/b.c")));
}

// latestNull records whether the record's lpLatestName pointer was null.
struct Change {
    DWORD size;
    std::string name;
    DWORD kind;
    bool latestNull;
};

BOOL RecordChange(LPVOID data, QUERYCHANGESDATA* record) {
    static_cast<std::vector<Change>*>(data)->push_back({record->dwSize, record->lpFileName,
                                                        record->dwChangeType,
                                                        record->lpLatestName == nullptr});
    return 1;
}

// The IDE's names are normalised before they reach the callback: the doubled slash becomes one,
// the backslash a slash, and the trailing slash is dropped.
TEST_F(StatusQueriesTest, ChangesComeWithNormalisedNamesAndTheRecordSize) {
    const char* files[] = {"/work//sub\\a.c", "/work/b.c/"};
    std::vector<Change> changes;
    EXPECT_EQ(SccQueryChanges(Context(), 2, files, RecordChange, &changes), SCC_OK);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].name, "/work/sub/a.c");
    EXPECT_EQ(changes[1].name, "/work/b.c");
    for (const Change& change : changes) {
        EXPECT_EQ(change.size, sizeof(QUERYCHANGESDATA));
        EXPECT_EQ(change.kind, static_cast<DWORD>(SCC_CHANGE_DIFFERENT));
        EXPECT_TRUE(change.latestNull);
    }
}

// Without the setting, only b.c, which is newer in the repository, reads 1. With /SVN/FAKESTATUS
// set, every file reads 1 and the provider is never asked. Holding Ctrl overrides the setting: the
// real answers come back, after two provider calls for the two files.
TEST_F(StatusQueriesTest, ChangedFilesWorkaroundAndItsCtrlKeyOverride) {
    const char* files[] = {"/work/a.c", "/work/b.c"};
    Provider().newerInRepository = {"/work/b.c"};
    LONG statuses[2] = {-1, -1};
    EXPECT_EQ(SccEnumChangedFiles(Context(), IdeWindow(), 2, files, statuses), SCC_OK);
    EXPECT_THAT(statuses, ElementsAre(0, 1));

    ASSERT_TRUE(infra::SetSetting("/SVN/FAKESTATUS", "1"));
    Provider().calls.clear();
    EXPECT_EQ(SccEnumChangedFiles(Context(), IdeWindow(), 2, files, statuses), SCC_OK);
    EXPECT_THAT(statuses, ElementsAre(1, 1));
    EXPECT_TRUE(Provider().calls.empty());

    Host().SetKeyDown(ui::VK_CONTROL, true);
    EXPECT_EQ(SccEnumChangedFiles(Context(), IdeWindow(), 2, files, statuses), SCC_OK);
    EXPECT_THAT(statuses, ElementsAre(0, 1));
    EXPECT_EQ(Provider().calls.size(), 2u);
}

}  // namespace
}  // namespace harbrook::exports::testing
