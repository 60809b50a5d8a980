// Which files the IDE's command lists get: the operations asked for which
// names, and how their answers are filtered, over a provider whose answers
// the test gives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/caller_marks.h"
#include "infra/path_parts.h"
#include "listed_entries.h"
#include "platform/test_files.h"
#include "provider/provider_fixture.h"
#include "provider/provider_types.h"

namespace harbrook::exports::testing {
namespace {

using provider::testing::DebugLogTail;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The recording provider with project listings: each listing answers the
// next of `listingAnswers` (nothing once they run out).
class ListingProvider : public TestProvider {
  public:
    // Consumed front first by each listing that does not fail. The answer is appended to what
    // `files` already holds; an empty deque leaves it as it was, and the call still succeeds.
    std::deque<std::vector<std::string>> listingAnswers;
    // What GetProjectPath answers, so listings made for the whole project are of this folder.
    std::string projectPath = "/project";

    bool ListFolderFiles(const std::string& folder, std::vector<std::string>& files, bool fetch,
                         bool recursive) override {
        // The call is recorded before any failure, so a failed listing still shows in Listings()
        // and consumes no answer.
        calls.push_back({"ListFolderFiles", {folder}, "", {fetch, recursive}});
        if (failing.count("ListFolderFiles") != 0) {
            provider::SetLastErrorText(failureText);
            return false;
        }
        if (!listingAnswers.empty()) {
            files.insert(files.end(), listingAnswers.front().begin(), listingAnswers.front().end());
            listingAnswers.pop_front();
        }
        return true;
    }
    bool GetProjectPath(std::string& path) override {
        path = projectPath;
        return true;
    }
};

// Builds one ListingProvider per test with its own user hive and scripted host, runs
// SccPopulateList over it, and reads back what the IDE was given and which operations were asked.
class PopulateListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Settings go to a hive file inside this test's own folder.
        setenv("HARBROOK_USER_REG", (folder_.Path() + "/user.reg").c_str(), 1);
        ui::SetHost(std::make_unique<ui::ScriptedHost>());
        provider_ = infra::RefPtr<ListingProvider>(new infra::CRefCounted<ListingProvider>());
        infra::ISccOut* sink = nullptr;
        // The output sink is made for this provider and handed to it before Initialise.
        ASSERT_TRUE(infra::CreateOutputSink(&sink, provider_.Get()));
        provider_->SetOutput(infra::RefPtr<infra::ISccOut>::Adopt(sink));
        const platform::ComInitScope com;
        provider_->Initialise();
    }
    void TearDown() override {
        // Released before the host goes and the hive variable is unset, the reverse of SetUp.
        provider_.Reset();
        ui::SetHost(nullptr);
        unsetenv("HARBROOK_USER_REG");
    }

    ListingProvider& Provider() { return *provider_; }
    const std::string& Folder() const { return folder_.Path(); }

    // Runs the export and answers what the IDE was told.
    std::vector<Listed> Populate(int command, const std::vector<std::string>& names, LONG* statuses,
                                 SCCRTN expected = SCC_OK) {
        // The pointers borrow from `names`, which outlives the call. No names passes a null array,
        // which the tests use for a whole-project listing.
        std::vector<const char*> pointers;
        for (const std::string& name : names) {
            pointers.push_back(name.c_str());
        }
        std::vector<Listed> listed;
        // RecordListed receives `listed` as its context and appends each entry the export reports;
        // `statuses` may be null.
        EXPECT_EQ(SccPopulateList(static_cast<provider::CSccProvider*>(provider_.Get()),
                                  static_cast<SCCCOMMAND>(command), static_cast<LONG>(names.size()),
                                  pointers.empty() ? nullptr : pointers.data(), RecordListed,
                                  &listed, statuses, 0),
                  expected);
        return listed;
    }

    // The listings asked for: folder, fetch, recursive.
    std::vector<std::tuple<std::string, int32_t, int32_t>> Listings() const {
        std::vector<std::tuple<std::string, int32_t, int32_t>> listings;
        // flags[0] and flags[1] are fetch and recursive, in the order ListFolderFiles records
        // them.
        for (const Call& call : provider_->calls) {
            if (call.operation == "ListFolderFiles") {
                listings.emplace_back(call.paths[0], call.flags[0], call.flags[1]);
            }
        }
        return listings;
    }

  private:
    platform::testing::TestFolder folder_;
    infra::RefPtr<ListingProvider> provider_;
};

TEST_F(PopulateListTest, EachCommandKeepsTheFilesItAppliesTo) {
    constexpr LONG kControlled = SCC_STATUS_CONTROLLED;
    // Checked out by this user. kLockedHere adds exclusive; kLockedElsewhere is another user's
    // exclusive checkout.
    constexpr LONG kMine = kControlled | SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER;
    constexpr LONG kLockedHere = kMine | SCC_STATUS_OUTEXCLUSIVE;
    constexpr LONG kLockedElsewhere = kControlled | SCC_STATUS_OUTOTHER | SCC_STATUS_OUTEXCLUSIVE;
    struct Case {
        int command;
        LONG status;
        bool kept;
    };
    // Each case pairs a command with one status and says whether the file is kept for it. The bare
    // command numbers 11 and 15 keep nothing, not even a controlled file.
    const Case cases[] = {
        {SCC_COMMAND_CHECKOUT, kControlled, true},
        {SCC_COMMAND_CHECKOUT, kMine, false},
        {SCC_COMMAND_CHECKOUT, kLockedElsewhere, false},
        {SCC_COMMAND_CHECKOUT, 0, false},
        {SCC_COMMAND_CHECKIN, kMine, true},
        {SCC_COMMAND_CHECKIN, kLockedHere, true},
        {SCC_COMMAND_CHECKIN, kMine | SCC_STATUS_LOCKED, false},
        {SCC_COMMAND_CHECKIN, kMine | SCC_STATUS_PINNED, false},
        {SCC_COMMAND_CHECKIN, kControlled, false},
        {SCC_COMMAND_UNCHECKOUT, kMine | SCC_STATUS_LOCKED | SCC_STATUS_PINNED, true},
        {SCC_COMMAND_UNCHECKOUT, kControlled, false},
        {SCC_COMMAND_ADD, 0, true},
        // Listed in the checkout marker file but not versioned.
        {SCC_COMMAND_ADD, SCC_STATUS_CHECKEDOUT | SCC_STATUS_OUTBYUSER, true},
        {SCC_COMMAND_ADD, kControlled, false},
        {SCC_COMMAND_GET, kControlled, true},
        {SCC_COMMAND_GET, 0, false},
        {SCC_COMMAND_REMOVE, kMine, true},
        {SCC_COMMAND_HISTORY, kControlled, true},
        {SCC_COMMAND_OPTIONS, kControlled, true},
        {SCC_COMMAND_OPTIONS, 0, false},
        {11, kControlled, false},
        {15, kControlled, false},
    };
    // A folder that is not on disk: nothing is found beside the file.
    const std::string file = "/nowhere/file.c";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "command " << c.command << " status 0x" << std::hex << c.status);
        // The file lies in a folder not on disk and is the only one with a status, so nothing can
        // be listed beside it.
        Provider().statuses = {{file, c.status}};
        // Two slots against one name: the -7 left in the second shows the export writes only as
        // many statuses as there are names.
        LONG statuses[2] = {-7, -7};
        // A file that is not kept is still reported, with 0 for its flag: checkout of kMine gives
        // {0, kMine, file}.
        EXPECT_THAT(Populate(c.command, {file}, statuses),
                    ElementsAre(Listed{c.kept ? 1 : 0, c.status, file}));
        EXPECT_EQ(statuses[0], c.status);
        EXPECT_EQ(statuses[1], -7);
    }
}

// Entries come in byte order with no folding of case. 'B' (0x42) sorts before 'a' (0x61), giving
// B.c, a.c, b.c, then c.c with flag 0, since GET on status 0 keeps nothing.
TEST_F(PopulateListTest, NamesDifferingInLetterCaseAreTwoEntriesInByteOrder) {
    Provider().statuses = {
        {"/nowhere/b.c", 1}, {"/nowhere/B.c", 3}, {"/nowhere/a.c", 1}, {"/nowhere/c.c", 0}};
    LONG statuses[4] = {};
    EXPECT_THAT(
        Populate(SCC_COMMAND_GET, {"/nowhere/b.c", "/nowhere/B.c", "/nowhere/a.c", "/nowhere/c.c"},
                 statuses),
        ElementsAre(Listed{1, 3, "/nowhere/B.c"}, Listed{1, 1, "/nowhere/a.c"},
                    Listed{1, 1, "/nowhere/b.c"}, Listed{0, 0, "/nowhere/c.c"}));
}

// An empty first project listing is asked again. The second listing's fetch flag is 1 for the
// Access and Visual Basic callers and 0 otherwise, and both listings are non-recursive.
TEST_F(PopulateListTest, AnEmptyFirstListingIsMadeAgainWithTheBasicOrAccessMark) {
    struct Case {
        const char* caller;
        int32_t secondFetch;
    };
    const Case cases[] = {
        {"Microsoft Access", 1}, {"Microsoft Visual Basic", 1}, {"Microsoft Visual C++", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        infra::ApplyCallerName(c.caller);
        // Calls and answers are reset per caller so that Listings() shows just this run's two
        // listings.
        Provider().calls.clear();
        Provider().listingAnswers = {{}, {"/project/a.c", "/project/sub/"}};
        // Of the second answer only a.c is listed, as controlled; the entry ending in a slash is
        // left out.
        EXPECT_THAT(Populate(SCC_COMMAND_GET, {}, nullptr),
                    ElementsAre(Listed{1, SCC_STATUS_CONTROLLED, "/project/a.c"}));
        EXPECT_THAT(Listings(), ElementsAre(std::make_tuple("/project", 1, 0),
                                            std::make_tuple("/project", c.secondFetch, 0)));
    }
    // A first listing with entries is not repeated.
    Provider().calls.clear();
    Provider().listingAnswers = {{"/project/a.c"}, {"/project/never.c"}};
    EXPECT_THAT(Populate(SCC_COMMAND_GET, {}, nullptr),
                ElementsAre(Listed{1, SCC_STATUS_CONTROLLED, "/project/a.c"}));
    EXPECT_EQ(Listings().size(), 1u);
}

TEST_F(PopulateListTest, PlsqlDevelopersHistoryListIsAProjectGet) {
    const std::vector<std::string> names = {"/nowhere/a.c"};
    Provider().statuses = {{"/nowhere/a.c", SCC_STATUS_CONTROLLED}};
    // Each run resets the calls, the online-question count and the listing answer, so two runs can
    // be compared whole.
    const auto run = [&](int command) {
        Provider().calls.clear();
        Provider().forcedOnlineQuestions = 0;
        Provider().listingAnswers = {{"/project/sub/", "/project/sub/b.c"}};
        LONG statuses[1] = {};
        const auto listed = Populate(command, names, statuses);
        return std::make_tuple(listed, Provider().Operations(), Listings(),
                               Provider().forcedOnlineQuestions);
    };

    infra::ApplyCallerName("plsqldev");
    const auto history = run(SCC_COMMAND_HISTORY);
    // For this caller a history list is made exactly as a get: same entries, operations, listings
    // and question count.
    EXPECT_EQ(history, run(SCC_COMMAND_GET));
    // Its listings are recursive, and its folders stay in the list.
    EXPECT_THAT(std::get<0>(history),
                ElementsAre(Listed{1, 1, "/nowhere/a.c"}, Listed{1, 1, "/project/sub/"},
                            Listed{1, 1, "/project/sub/b.c"}));
    // One recursive listing without fetch, and its folder entry stays listed, unlike the
    // non-recursive listing in the test above.
    EXPECT_THAT(std::get<2>(history), ElementsAre(std::make_tuple("/project", 0, 1)));
    EXPECT_THAT(std::get<1>(history),
                ElementsAre("SetDefaultRevision", "ListFolderFiles", "GetFileStatus"));
    EXPECT_EQ(std::get<3>(history), 1);

    // For any other host the history list is a history list.
    infra::ApplyCallerName("Microsoft Visual C++");
    const auto other = run(SCC_COMMAND_HISTORY);
    EXPECT_THAT(std::get<0>(other), ElementsAre(Listed{1, 1, "/nowhere/a.c"}));
    // Any other caller gets no project listing for history, only the given name.
    EXPECT_THAT(std::get<2>(other), IsEmpty());
}

TEST_F(PopulateListTest, APendingConnectionsRevisionAppliesToTheProjectListing) {
    provider::AdvancedGetOptions options;
    options.revision = "1234";
    // A pending connection's revision becomes the listing's default revision; with none pending,
    // HEAD is set instead.
    Provider().StorePendingConnection(options);
    Populate(SCC_COMMAND_GET, {}, nullptr);
    const Call* revision = Provider().Find("SetDefaultRevision");
    ASSERT_NE(revision, nullptr);
    EXPECT_EQ(revision->text, "1234");

    Provider().ClearPendingConnection();
    Provider().calls.clear();
    Populate(SCC_COMMAND_GET, {}, nullptr);
    EXPECT_EQ(Provider().Find("SetDefaultRevision")->text, "HEAD");
}

TEST_F(PopulateListTest, AFailureBeforeTheReportsReportsNothing) {
    Provider().statuses = {{"/nowhere/a.c", SCC_STATUS_CONTROLLED}};
    // Either failure ends the call with SCC_E_NONSPECIFICERROR before any entry reaches the IDE.
    for (const char* failing : {"SetDefaultRevision", "ListFolderFiles"}) {
        SCOPED_TRACE(failing);
        Provider().failing = {failing};
        Provider().listingAnswers = {{"/project/a.c"}};
        LONG statuses[1] = {};
        EXPECT_THAT(Populate(SCC_COMMAND_GET, {"/nowhere/a.c"}, statuses, SCC_E_NONSPECIFICERROR),
                    IsEmpty());
    }
    // A status that cannot be had fails the call as well.
    Provider().failing.clear();
    LONG statuses[2] = {};
    // unknown.c has no status in the map, so its lookup fails and the whole call fails with
    // nothing listed, a.c included.
    EXPECT_THAT(Populate(SCC_COMMAND_CHECKIN, {"/nowhere/a.c", "/nowhere/unknown.c"}, statuses,
                         SCC_E_NONSPECIFICERROR),
                IsEmpty());
}

TEST_F(PopulateListTest, GetAndCheckoutFindTheControlledFilesBesideTheGivenOnes) {
    using platform::testing::WriteBytes;
    const std::string dir = Folder() + "/dir";
    // A real folder, unlike /nowhere, so files beside the given names can be found. CreateFolders
    // must make dir as well as dir/sub for the writes below.
    ASSERT_TRUE(infra::PathParts(dir + "/sub").CreateFolders());
    for (const char* name : {"a.c", "b.c", "c.c"}) {
        WriteBytes(dir + "/" + name, "x");
    }
    // b.c lies beside the names but is not controlled, gone.c has a status but no file on disk,
    // and sub is a folder.
    Provider().statuses = {{dir + "/a.c", 1},
                           {dir + "/b.c", 0},
                           {dir + "/c.c", 0x1003},
                           {dir + "/sub", 0},
                           {dir + "/gone.c", 1}};
    const std::vector<std::string> names = {dir + "/a.c", dir + "/c.c", dir + "/sub",
                                            dir + "/gone.c"};

    // Without a status array: the controlled files of the folder, nothing taken away.
    EXPECT_THAT(Populate(SCC_COMMAND_CHECKOUT, names, nullptr),
                ElementsAre(Listed{1, 1, dir + "/a.c"}, Listed{1, 0x1003, dir + "/c.c"}));
    // Each folder is read once however many names lie in it.
    int asked = 0;
    // Three names lie in dir, yet b.c, which none of them names, is asked for only once, so the
    // folder is read a single time.
    for (const Call& call : Provider().calls) {
        asked += call.operation == "GetFileStatus" && call.paths[0] == dir + "/b.c";
    }
    EXPECT_EQ(asked, 1);

    // With one: the given files are judged by their own status; a given
    // folder is never reported as taken away.
    const DebugLogTail log;
    LONG statuses[4] = {};
    // a.c and gone.c are kept on their own status 1, gone.c even though it is not on disk. c.c,
    // status 0x1003, comes with flag 0, and sub is not listed.
    EXPECT_THAT(Populate(SCC_COMMAND_CHECKOUT, names, statuses),
                ElementsAre(Listed{1, 1, dir + "/a.c"}, Listed{1, 1, dir + "/gone.c"},
                            Listed{0, 0x1003, dir + "/c.c"}));
    const auto lines = log.Lines();
    // The debug log notes gone.c, kept only in this run, with "+>> " and c.c, dropped only in this
    // run, with "-<< ".
    EXPECT_THAT(lines, ::testing::Contains("+>> " + dir + "/gone.c"));
    EXPECT_THAT(lines, ::testing::Contains("-<< " + dir + "/c.c"));
}

}  // namespace
}  // namespace harbrook::exports::testing
