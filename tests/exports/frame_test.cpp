// The operation frame over a provider whose answers the test controls: what
// the user sees when the work fails, faults or throws, and that the IDE gets
// its window back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "exports/work_hook.h"
#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/debug_log.h"
#include "infra/test_mode.h"
#include "resources/diff_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/user_action.h"
#include "ui/window_handles.h"

namespace harbrook::exports::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A store through a null pointer, as foreign code with a bug would do it.
// Left to the hardware: the undefined-behaviour check would report it first.
__attribute__((noinline, no_sanitize("undefined"))) void StoreThroughNull() {
    volatile int* volatile target = nullptr;
    *target = 1;
}

class FrameTest : public ExportsTest {
  protected:
    void TearDown() override {
        exports::testing::SetWorkHook({});
        ExportsTest::TearDown();
    }

    SCCRTN Checkout() {
        const char* files[] = {"/work/a.c"};
        return SccCheckout(Context(), IdeWindow(), 1, files, "why", 0, nullptr);
    }
    SCCRTN Add() {
        const char* files[] = {"/work/a.c"};
        LONG options[] = {SCC_FILETYPE_AUTO};
        return SccAdd(Context(), IdeWindow(), 1, files, "", options, nullptr);
    }
};

TEST_F(FrameTest, FailedOperationShowsTheLastErrorUnderSvnErrorAndGivesTheWindowBack) {
    Provider().failing = {"CheckoutFiles"};
    Host().AnswerBox("SVN error", ui::IDOK);
    bool disabledDuringWork = false;
    exports::testing::SetWorkHook([&](const char*) {
        disabledDuringWork = !ui::IsWindowEnabled(reinterpret_cast<ui::Hwnd>(IdeWindow()));
    });

    EXPECT_EQ(Checkout(), SCC_E_NONSPECIFICERROR);

    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(Host().Failures());
    EXPECT_EQ(boxes[0].caption, "SVN error");
    EXPECT_EQ(boxes[0].text, Provider().failureText);
    EXPECT_EQ(boxes[0].flags, ui::MB_ICONERROR);
    EXPECT_TRUE(disabledDuringWork);
    const auto window = reinterpret_cast<ui::Hwnd>(IdeWindow());
    EXPECT_TRUE(ui::IsWindowEnabled(window));
    EXPECT_EQ(ui::GetFocus(), window);
    EXPECT_EQ(platform::ComInitCount(), 0);
}

TEST_F(FrameTest, SilentExportsFailWithoutABox) {
    // A quick comparison whose status cannot be read.
    EXPECT_EQ(SccDiff(Context(), IdeWindow(), "/work/unknown.c", SCC_DIFF_QD_CONTENTS, nullptr),
              SCC_E_NONSPECIFICERROR);
    const char* files[] = {"/work/a.c"};
    LONG statuses[1] = {};
    EXPECT_EQ(SccQueryInfo(Context(), 1, files, statuses), SCC_E_NONSPECIFICERROR);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Host().Failures().empty()) << ::testing::PrintToString(Host().Failures());
}

TEST_F(FrameTest, VisualCompareShowsTheDiffDialogOverTheIdeAndAnswersOkHoweverItEnds) {
    // A file whose status cannot be read still gets the dialog: its
    // versions need no status.
    bool ownerDisabled = false;
    std::string firstFile;
    Host().OnDialog(resources::kDiffDialogId,
                    {ui::UserAction::Custom("look",
                                            [&](ui::Dialog& dialog) {
                                                ownerDisabled = !ui::IsWindowEnabled(
                                                    reinterpret_cast<ui::Hwnd>(IdeWindow()));
                                                firstFile =
                                                    dialog.GetItemText(resources::kDiffFirstFile);
                                            }),
                     ui::UserAction::Cancel()});
    EXPECT_EQ(SccDiff(Context(), IdeWindow(), "/work/unknown.c", 0, nullptr), SCC_OK);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_EQ(firstFile, "/work/unknown.c");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Host().Failures().empty()) << ::testing::PrintToString(Host().Failures());
    EXPECT_TRUE(ui::IsWindowEnabled(reinterpret_cast<ui::Hwnd>(IdeWindow())));
}

TEST_F(FrameTest, AccessViolationInTheWorkShowsOneUnexpectedExceptionBox) {
    Host().AnswerBox("Unexpected exception", ui::IDOK);
    std::string faultedIn;
    exports::testing::SetWorkHook([&](const char* name) {
        faultedIn = name;
        StoreThroughNull();
    });

    EXPECT_EQ(Add(), SCC_E_NONSPECIFICERROR);

    EXPECT_EQ(faultedIn, "SccAdd");
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << ::testing::PrintToString(Host().Failures());
    EXPECT_EQ(boxes[0].caption, "Unexpected exception");
    EXPECT_THAT(boxes[0].text, StartsWith("Access Violation\nFile \t- "));
    // The fault lies in this test program, found by its own file.
    EXPECT_THAT(boxes[0].text, HasSubstr("exports_tests\nOffset \t- 0x"));
    EXPECT_THAT(boxes[0].text, EndsWith(" \t Line 844"));
    EXPECT_TRUE(ui::IsWindowEnabled(reinterpret_cast<ui::Hwnd>(IdeWindow())));
    EXPECT_TRUE(Provider().calls.empty());
    // Whatever the fault hit, the client is made anew for the next call.
    EXPECT_EQ(Provider().renewals, 1);
    EXPECT_EQ(platform::ComInitCount(), 0);
}

// The log gathers lines and writes them in batches: the lines that led to
// a fault must be in the file as soon as the frame has caught it, before the
// box waits for the user and the client is renewed.
TEST_F(FrameTest, AccessViolationLeavesTheCallsLinesInTheFileWhenCaught) {
    Host().AnswerBox("Unexpected exception", ui::IDOK);
    const std::string marker = "line before the fault " + std::to_string(::getpid());
    exports::testing::SetWorkHook([&](const char*) {
        infra::WriteDebugLog(marker.c_str());
        StoreThroughNull();
    });
    const auto readLog = [] {
        std::ifstream in(infra::testing::DebugLogPath());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    std::string logWhenCaught;
    Provider().onRenewClient = [&] { logWhenCaught = readLog(); };
    // The lines of this call begin a batch of their own.
    infra::FlushDebugLog();

    EXPECT_EQ(Add(), SCC_E_NONSPECIFICERROR);

    EXPECT_THAT(logWhenCaught, HasSubstr(": " + marker + "\n"));
    // And the rest of the call's trail as soon as it has returned.
    const std::string log = readLog();
    const size_t fault = log.find(": " + marker + "\n");
    ASSERT_NE(fault, std::string::npos);
    EXPECT_NE(log.find(": Returning " + std::to_string(SCC_E_NONSPECIFICERROR) + "\n", fault),
              std::string::npos);
}

TEST_F(FrameTest, AnyOtherExceptionShowsTheSystemMessageAndTheLine) {
    Host().AnswerBox("Unexpected error", ui::IDOK);
    exports::testing::SetWorkHook([](const char*) {
        errno = ENOENT;
        throw std::runtime_error("lost");
    });

    EXPECT_EQ(Checkout(), SCC_E_NONSPECIFICERROR);

    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Unexpected error");
    EXPECT_EQ(boxes[0].text, std::string(std::strerror(ENOENT)) + "\nLine 764");
    // Only a fault leaves the client in a state nobody knows.
    EXPECT_EQ(Provider().renewals, 0);
}

TEST_F(FrameTest, QueryFrameFaultsShowTheirOwnLineWithoutAWindow) {
    Host().AnswerBox("Unexpected exception", ui::IDOK);
    exports::testing::SetWorkHook([](const char*) { StoreThroughNull(); });
    const char* files[] = {"/work/a.c"};
    LONG statuses[1] = {};

    EXPECT_EQ(SccQueryInfo(Context(), 1, files, statuses), SCC_E_NONSPECIFICERROR);

    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0].text, EndsWith(" \t Line 1450"));
    EXPECT_EQ(platform::ComInitCount(), 0);
}

TEST_F(FrameTest, TestModeShowsNoBoxForAnyFailure) {
    infra::SetTestMode();
    Provider().failing = {"CheckoutFiles"};
    EXPECT_EQ(Checkout(), SCC_E_NONSPECIFICERROR);

    exports::testing::SetWorkHook([](const char*) { StoreThroughNull(); });
    EXPECT_EQ(Add(), SCC_E_NONSPECIFICERROR);

    // Nothing was scripted: any box would have been a failure.
    EXPECT_TRUE(Host().Transcript().empty());
    EXPECT_TRUE(ui::IsWindowEnabled(reinterpret_cast<ui::Hwnd>(IdeWindow())));
}

TEST_F(FrameTest, WorkThatSucceedsReturnsItsOwnResult) {
    Provider().statuses["/work/a.c"] = SCC_STATUS_CONTROLLED | SCC_STATUS_OUTOFDATE;
    EXPECT_EQ(SccDiff(Context(), IdeWindow(), "/work/a.c", SCC_DIFF_QD_CONTENTS, nullptr),
              SCC_I_FILEDIFFERS);
    EXPECT_EQ(Checkout(), SCC_OK);
    EXPECT_EQ(Provider().Operations(),
              (std::vector<std::string>{"GetFileStatus", "CorrectFileCase", "CheckoutFiles"}));
}

}  // namespace
}  // namespace harbrook::exports::testing
