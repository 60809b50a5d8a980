// What the status queries do with broken arguments from the IDE: a null
// name array, a null name inside it, a count of 0 or less, a missing status
// array or callback. Each gives a defined result, reaches no provider
// operation when it fails, and writes nothing past what the IDE gave.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "provider/event_tables.h"
#include "provider/provider_fixture.h"
#include "ui/message_box.h"

namespace harbrook::exports::testing {
namespace {

constexpr LONG kGuard = 0x5a5a5a5a;

BOOL CountInfo(LPVOID data, QUERYINFOEXDATA*) {
    ++*static_cast<int*>(data);
    return 1;
}
BOOL CountChange(LPVOID data, QUERYCHANGESDATA*) {
    ++*static_cast<int*>(data);
    return 1;
}
BOOL CountListed(LPVOID data, BOOL, LONG, LPCSTR) {
    ++*static_cast<int*>(data);
    return 1;
}
BOOL CountDirEntry(LPVOID data, BOOL, LPCSTR) {
    ++*static_cast<int*>(data);
    return 1;
}

// One export of the group called with the IDE's count, names and status
// array; `callbacks` counts the calls of its callback.
struct Export {
    const char* name;
    std::function<SCCRTN(LPVOID, LONG, LPCSTR*, LPLONG, int* callbacks)> call;
    bool statusRequired;  // a null status array with names fails
    bool failureBox;      // a failure shows "SVN error" (the others fail silently)
};

std::vector<Export> Exports() {
    return {
        {"SccQueryInfo",
         [](LPVOID context, LONG count, LPCSTR* names, LPLONG statuses, int*) {
             return SccQueryInfo(context, count, names, statuses);
         },
         true, false},
        {"SccQueryInfoEx",
         [](LPVOID context, LONG count, LPCSTR* names, LPLONG statuses, int* callbacks) {
             return SccQueryInfoEx(context, count, names, statuses, CountInfo, callbacks);
         },
         true, false},
        {"SccDirQueryInfo",
         [](LPVOID context, LONG count, LPCSTR* names, LPLONG statuses, int*) {
             return SccDirQueryInfo(context, count, names, statuses);
         },
         true, false},
        {"SccEnumChangedFiles",
         [](LPVOID context, LONG count, LPCSTR* names, LPLONG statuses, int*) {
             return SccEnumChangedFiles(context, IdeWindow(), count, names, statuses);
         },
         true, true},
        {"SccPopulateList",
         [](LPVOID context, LONG count, LPCSTR* names, LPLONG statuses, int* callbacks) {
             return SccPopulateList(context, SCC_COMMAND_UNCHECKOUT, count, names, CountListed,
                                    callbacks, statuses, 0);
         },
         false, false},
        {"SccQueryChanges",
         [](LPVOID context, LONG count, LPCSTR* names, LPLONG, int* callbacks) {
             return SccQueryChanges(context, count, names, CountChange, callbacks);
         },
         false, false},
        {"SccPopulateDirList",
         [](LPVOID context, LONG count, LPCSTR* names, LPLONG, int* callbacks) {
             return SccPopulateDirList(context, count, names, CountDirEntry, callbacks,
                                       SCC_PDL_INCLUDEFILES);
         },
         false, false},
    };
}

class StatusAbiTest : public ExportsTest {
  protected:
    void SetUp() override {
        ExportsTest::SetUp();
        Provider().statuses = {{"/work/a.c", SCC_STATUS_CONTROLLED},
                               {"/work/b.c", SCC_STATUS_CONTROLLED | SCC_STATUS_OUTBYUSER}};
        Provider().listings = {{"/work/a.c", {"x.c"}}, {"/work/b.c", {"y.c"}}};
    }
    bool ProviderUntouched() {
        return Provider().calls.empty() && Provider().forcedOnlineQuestions == 0 &&
               Provider().onlineQuestions == 0;
    }
};

TEST_F(StatusAbiTest, BrokenArgumentsGiveADefinedResult) {
    const char* good[] = {"/work/a.c", "/work/b.c"};
    const char* withNull[] = {"/work/a.c", nullptr};
    struct Case {
        const char* label;
        LONG count;
        const char** names;
        bool statuses;
        bool fails;
    };
    for (const Export& e : Exports()) {
        const Case cases[] = {
            {"null names", 2, nullptr, true, true},
            {"null name inside", 2, withNull, true, true},
            {"count 0, nothing given", 0, nullptr, false, false},
            {"count -1, nothing given", -1, nullptr, false, false},
            {"count -1, names given", -1, good, true, false},
            {"null status array", 2, good, false, e.statusRequired},
            {"everything given", 2, good, true, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(e.name) + ": " + c.label);
            Provider().calls.clear();
            Provider().forcedOnlineQuestions = 0;
            Provider().onlineQuestions = 0;
            LONG statuses[3] = {kGuard, kGuard, kGuard};
            int callbacks = 0;
            const size_t boxesBefore = Boxes().size();
            if (c.fails && e.failureBox) {
                Host().AnswerBox("SVN error", ui::IDOK);
            }
            const SCCRTN result =
                e.call(Context(), c.count, c.names, c.statuses ? statuses : nullptr, &callbacks);
            EXPECT_EQ(result, c.fails ? SCC_E_NONSPECIFICERROR : SCC_OK);
            // The element after the IDE's array is never written.
            EXPECT_EQ(statuses[2], kGuard);
            if (c.fails || c.count <= 0) {
                EXPECT_EQ(statuses[0], kGuard);
                EXPECT_EQ(statuses[1], kGuard);
                EXPECT_EQ(callbacks, 0);
            }
            // Status queries fail silently: the IDE asks them all the time.
            EXPECT_EQ(Boxes().size() - boxesBefore, c.fails && e.failureBox ? 1u : 0u);
            if (c.fails) {
                EXPECT_TRUE(ProviderUntouched())
                    << ::testing::PrintToString(Provider().Operations());
            }
        }
    }
    // No box was shown that the script did not expect.
    EXPECT_TRUE(Host().Failures().empty()) << ::testing::PrintToString(Host().Failures());
}

TEST_F(StatusAbiTest, MissingCallbacks) {
    const char* files[] = {"/work/a.c", "/work/b.c"};
    LONG statuses[3] = {kGuard, kGuard, kGuard};
    EXPECT_EQ(SccQueryChanges(Context(), 2, files, nullptr, nullptr), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(SccPopulateDirList(Context(), 2, files, nullptr, nullptr, 0), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(
        SccPopulateList(Context(), SCC_COMMAND_CHECKIN, 2, files, nullptr, nullptr, statuses, 0),
        SCC_E_NONSPECIFICERROR);
    EXPECT_TRUE(ProviderUntouched()) << ::testing::PrintToString(Provider().Operations());
    EXPECT_EQ(statuses[0], kGuard);

    // The extended query's callback only adds the extra texts: without one
    // the statuses are still answered.
    EXPECT_EQ(SccQueryInfoEx(Context(), 2, files, statuses, nullptr, nullptr), SCC_OK);
    EXPECT_EQ(statuses[0], SCC_STATUS_CONTROLLED);
    EXPECT_EQ(statuses[1], SCC_STATUS_CONTROLLED | SCC_STATUS_OUTBYUSER);
    EXPECT_EQ(statuses[2], kGuard);
}

// A path cut to the IDE's buffer would name another file: an event whose
// path does not fit is dropped (with a debug-log line) and the next one is
// handed out; a path of 259 bytes still fits with its zero.
TEST_F(StatusAbiTest, EventsWhosePathsDoNotFitAreDroppedForTheNextOne) {
    const auto pathOf = [](char letter, size_t length) {
        std::string path = "/work/" + std::string(1, letter);
        path.resize(length - 2, 'n');
        return path + ".c";
    };
    const std::string tooLong = pathOf('a', 260);
    const std::string longest = pathOf('b', 259);
    const std::string lastTooLong = pathOf('d', 400);
    for (const std::string& path : {tooLong, longest, std::string("/work/c.c"), lastTooLong}) {
        Provider().statuses[path] = SCC_STATUS_CONTROLLED;
        provider::QueuePendingEvent(path);
    }
    const provider::testing::DebugLogTail log;

    char name[260 + 8];
    std::memset(name, '#', sizeof name);
    LONG status = kGuard;
    LONG remaining = kGuard;
    // A missing output fails before an event is taken off the queue.
    EXPECT_EQ(SccGetEvents(Context(), name, nullptr, &remaining), SCC_E_NONSPECIFICERROR);
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(name[0], '#');

    ASSERT_EQ(SccGetEvents(Context(), name, &status, &remaining), SCC_OK);
    EXPECT_EQ(std::string(name), longest);
    for (size_t i = 260; i < sizeof name; ++i) {
        EXPECT_EQ(name[i], '#') << i;
    }
    EXPECT_EQ(status, SCC_STATUS_CONTROLLED);
    EXPECT_EQ(remaining, 2);

    ASSERT_EQ(SccGetEvents(Context(), name, &status, &remaining), SCC_OK);
    EXPECT_STREQ(name, "/work/c.c");
    EXPECT_EQ(remaining, 1);

    // Only an event that does not fit is left: it goes, and nothing is handed
    // out: zeroes, and the buffer as it was.
    status = kGuard;
    remaining = kGuard;
    ASSERT_EQ(SccGetEvents(Context(), name, &status, &remaining), SCC_OK);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(remaining, 0);
    EXPECT_STREQ(name, "/work/c.c");

    EXPECT_THAT(log.Lines(), ::testing::IsSupersetOf(
                                 {"SccGetEvents: dropped, path of 260 bytes: " + tooLong,
                                  "SccGetEvents: dropped, path of 400 bytes: " + lastTooLong}));
}

}  // namespace
}  // namespace harbrook::exports::testing
