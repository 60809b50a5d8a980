// How the file commands hand the IDE's arguments to the provider.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/test_mode.h"
#include "ui/command_ids.h"

namespace harbrook::exports::testing {
namespace {

using ::testing::ElementsAre;
using Paths = std::vector<std::string>;

// Adds nothing to ExportsTest; each test reads the recording provider through Provider(), the
// scripted host through Host(), and passes IdeWindow() as the IDE's window.
class FileCommandsTest : public ExportsTest {};

TEST_F(FileCommandsTest, CommentsEndEveryLineWithALineFeed) {
    const char* files[] = {"/work/a.c", "/work/b.c"};
    struct Case {
        const char* comment;
        const char* expected;
    };
    // Each of \r\n, \n\r and a lone \r becomes one \n, so "\n\r\n" gives two line feeds, and a
    // null comment reaches the provider as empty text.
    const Case cases[] = {
        {"one\r\ntwo\n\rthree\rfour\n", "one\ntwo\nthree\nfour\n"},
        {"\n\r\n", "\n\n"},
        {nullptr, ""},
    };
    for (const Case& c : cases) {
        // Cleared for every case so that Find sees only the CheckinFiles call this case made.
        Provider().calls.clear();
        // Both paths go through unchanged, in the IDE's order.
        EXPECT_EQ(SccCheckin(Context(), IdeWindow(), 2, files, c.comment, 0, nullptr), SCC_OK);
        const Call* checkin = Provider().Find("CheckinFiles");
        ASSERT_NE(checkin, nullptr);
        EXPECT_EQ(checkin->text, c.expected);
        EXPECT_EQ(checkin->paths, (Paths{"/work/a.c", "/work/b.c"}));
    }
}

TEST_F(FileCommandsTest, OptionsReachTheOperations) {
    const char* files[] = {"/work/a.c"};
    // With SCC_KEEP_CHECKEDOUT the checkin records two flags, both 1.
    EXPECT_EQ(SccCheckin(Context(), IdeWindow(), 1, files, "", SCC_KEEP_CHECKEDOUT, nullptr),
              SCC_OK);
    EXPECT_EQ(Provider().Find("CheckinFiles")->flags, (std::vector<int32_t>{1, 1}));

    EXPECT_EQ(SccRemove(Context(), IdeWindow(), 1, files, "", 0x1, nullptr), SCC_OK);
    EXPECT_EQ(Provider().Find("RemoveFiles")->flags, (std::vector<int32_t>{1}));

    int commandOptions = 0;
    // A null options array makes each added file SCC_FILETYPE_AUTO, and the IDE's command options
    // pointer is handed on as the same address.
    EXPECT_EQ(SccAdd(Context(), IdeWindow(), 1, files, "", nullptr, &commandOptions), SCC_OK);
    const Call* add = Provider().Find("AddFiles");
    EXPECT_EQ(add->flags, (std::vector<int32_t>{SCC_FILETYPE_AUTO}));
    EXPECT_EQ(add->options, &commandOptions);

    // Case correction is forced where names may be new to the working copy.
    std::vector<int32_t> forced;
    // Collects the first flag of each CorrectFileCase call, in the order the provider recorded
    // them across the three exports above.
    for (const Call& call : Provider().calls) {
        if (call.operation == "CorrectFileCase") {
            forced.push_back(call.flags[0]);
        }
    }
    EXPECT_EQ(forced, (std::vector<int32_t>{0, 1, 0}));
}

TEST_F(FileCommandsTest, FolderGetUpdatesInOrderAndStopsAtTheFirstFailure) {
    // Test mode keeps the failure from opening a box that nothing has scripted.
    infra::SetTestMode();
    const char* folders[] = {"/work/one", "/work/two", "/work/three"};
    // The second folder fails, so the third must never be updated and the export returns
    // SCC_E_NONSPECIFICERROR.
    Provider().failingPaths = {"/work/two"};
    EXPECT_EQ(SccGet(Context(), IdeWindow(), 3, folders, SCC_GET_ALL | SCC_GET_RECURSIVE, nullptr),
              SCC_E_NONSPECIFICERROR);
    std::vector<std::string> updated;
    for (const Call& call : Provider().calls) {
        if (call.operation == "UpdateFolder") {
            updated.push_back(call.paths[0]);
            // SCC_GET_RECURSIVE shows up as flag 1 on every folder update.
            EXPECT_EQ(call.flags, (std::vector<int32_t>{1}));
        }
    }
    EXPECT_EQ(updated, (Paths{"/work/one", "/work/two"}));
    EXPECT_EQ(Provider().Find("SetDefaultRevision")->text, "HEAD");
}

// A pointer counts as a command options record only if SccGetCommandOptions handed it out.
TEST_F(FileCommandsTest, GetUsesOnlyTheRecordItHandedOut) {
    infra::SetTestMode();
    LPCMDOPTS record = nullptr;
    ASSERT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_GET, &record), SCC_OK);
    ASSERT_NE(record, nullptr);
    const char* files[] = {"/work/a.c"};
    int foreign = 0;

    EXPECT_EQ(SccGet(Context(), IdeWindow(), 1, files, 0, record), SCC_OK);
    // A foreign pointer is not an error: the get still succeeds and the provider receives nullptr
    // instead of it.
    EXPECT_EQ(SccGet(Context(), IdeWindow(), 1, files, 0, &foreign), SCC_OK);

    std::vector<const void*> passed;
    for (const Call& call : Provider().calls) {
        if (call.operation == "SccGetLatest") {
            passed.push_back(call.options);
            EXPECT_EQ(call.paths, (Paths{"/work/a.c"}));
        }
    }
    EXPECT_THAT(passed, ElementsAre(record, nullptr));
}

// The background get is the get without a window: files case-corrected with
// force, no advanced options, and a folder get when the IDE asks for one.
TEST_F(FileCommandsTest, BackgroundGetIsTheGetWithoutAWindow) {
    infra::SetTestMode();
    const char* files[] = {"/work/a.c", "/work/b.c"};
    // Without a window no command options can be passed, so the provider sees nullptr, and each
    // file's case correction is forced.
    EXPECT_EQ(SccBackgroundGet(Context(), 2, files, 0, 7), SCC_OK);
    const Call* get = Provider().Find("SccGetLatest");
    ASSERT_NE(get, nullptr);
    EXPECT_EQ(get->paths, (Paths{"/work/a.c", "/work/b.c"}));
    EXPECT_EQ(get->options, nullptr);
    EXPECT_EQ(Provider().Find("SetDefaultRevision")->text, "HEAD");
    std::vector<int32_t> forced;
    for (const Call& call : Provider().calls) {
        if (call.operation == "CorrectFileCase") forced.push_back(call.flags[0]);
    }
    EXPECT_EQ(forced, (std::vector<int32_t>{1, 1}));

    Provider().calls.clear();
    const char* folders[] = {"/work"};
    // Without SCC_GET_RECURSIVE the folder update carries flag 0, and a folder get makes no
    // SccGetLatest call.
    EXPECT_EQ(SccBackgroundGet(Context(), 1, folders, SCC_GET_ALL, 8), SCC_OK);
    ASSERT_NE(Provider().Find("UpdateFolder"), nullptr);
    EXPECT_EQ(Provider().Find("UpdateFolder")->flags, (std::vector<int32_t>{0}));
    EXPECT_EQ(Provider().Find("SccGetLatest"), nullptr);

    // A failure is silent (no box in any mode) but still a failure.
    Provider().failingPaths = {"/work"};
    EXPECT_EQ(SccBackgroundGet(Context(), 1, folders, SCC_GET_ALL, 9), SCC_E_NONSPECIFICERROR);
}

TEST_F(FileCommandsTest, CommandOptionsWithoutAPointerSayWhichCommandsHaveThem) {
    // A null pointer asks only whether a command has advanced options: Get and Options have them
    // and History does not.
    EXPECT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_GET, nullptr),
              SCC_I_ADV_SUPPORT);
    EXPECT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_OPTIONS, nullptr),
              SCC_I_ADV_SUPPORT);
    EXPECT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_HISTORY, nullptr),
              SCC_E_OPNOTSUPPORTED);
    // The pointer points at itself, so any write by the export would change it.
    LPCMDOPTS unchanged = &unchanged;
    EXPECT_EQ(SccGetCommandOptions(Context(), IdeWindow(), SCC_COMMAND_CHECKIN, &unchanged),
              SCC_OK);
    // For Checkin the call succeeds and leaves the caller's pointer as it was.
    EXPECT_EQ(unchanged, &unchanged);
}

TEST_F(FileCommandsTest, BrokenArgumentsFailWithoutReachingTheProvider) {
    // The same answer is repeated, so each of the three broken calls below can show its own box.
    Host().AnswerBox("SVN error", ui::IDOK, false, /*repeat=*/true);
    const char* withNull[] = {"/work/a.c", nullptr};
    // A null name array with a count of 2, an array holding a null name, and a null old name for a
    // rename all fail before any provider operation.
    EXPECT_EQ(SccCheckout(Context(), IdeWindow(), 2, nullptr, "", 0, nullptr),
              SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(SccCheckout(Context(), IdeWindow(), 2, withNull, "", 0, nullptr),
              SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(SccRename(Context(), IdeWindow(), nullptr, "/work/b.c"), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(Provider().Find("CheckoutFiles"), nullptr);
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Invalid arguments from the IDE");

    // No files is an empty list, not an error.
    EXPECT_EQ(SccCheckout(Context(), IdeWindow(), 0, nullptr, "", 0, nullptr), SCC_OK);
    // Zero or a negative count with a null array is read as no files, and the operation still runs
    // with an empty path list.
    EXPECT_EQ(SccUncheckout(Context(), IdeWindow(), -4, nullptr, 0, nullptr), SCC_OK);
    EXPECT_TRUE(Provider().Find("CheckoutFiles")->paths.empty());
    EXPECT_TRUE(Provider().Find("RevertFiles")->paths.empty());
}

}  // namespace
}  // namespace harbrook::exports::testing
