// Compare and view launches through the provider, with the recording
// stand-in as the outside program and as the built-in tool: the arguments
// each template gives, which tool each kind starts, failures that say why,
// and whether the call waits for the tool.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "counting_window.h"
#include "provider/last_error.h"
#include "provider_fixture.h"
#include "tools/outside_programs.h"
#include "tools/stand_in/stand_in_record.h"
#include "ui/dialog.h"
#include "ui/message_loop.h"
#include "ui/messages.h"

namespace harbrook::provider::testing {
namespace {

using tools::testing::ReadStandInRuns;
using tools::testing::StandInRun;
using Arguments = std::vector<std::string>;

// The stand-in's clock.
int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

class ToolsCompare : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        record_ = Folder() + "/record";
        setenv("STAND_IN_RECORD", record_.c_str(), 1);
        // Removes a delay left by the waiting test, so later runs end at once.
        unsetenv("STAND_IN_SLEEP_MS");
        setenv("HARBROOK_TANGLEFIX", STAND_IN_PROGRAM, 1);
        provider_ = MakeProvider();
        ASSERT_TRUE(provider_->SetSetting("/DIFF/DIFFEXE", STAND_IN_PROGRAM));
        ASSERT_TRUE(provider_->SetSetting("/DIFF/VIEWEXE", STAND_IN_PROGRAM));
    }

    std::vector<StandInRun> Runs() const { return ReadStandInRuns(record_); }

    // The arguments of the one run recorded so far.
    Arguments OnlyRun() const {
        // Expects exactly one run. With none, it returns empty arguments so the comparison fails
        // instead of reading past the end. With several, it returns the last.
        const std::vector<StandInRun> runs = Runs();
        EXPECT_EQ(runs.size(), 1u);
        return runs.empty() ? Arguments{} : runs.back().arguments;
    }

    // The first run, once a tool the call did not wait for has recorded it.
    StandInRun AwaitRun() const {
        // A call that does not wait returns before the tool has written its record. This polls
        // every 20 ms, for at most 30 s, until a run appears.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Runs().empty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const std::vector<StandInRun> runs = Runs();
        EXPECT_EQ(runs.size(), 1u);
        return runs.empty() ? StandInRun{} : runs.front();
    }

    // A failed remove is ignored. Runs() then sees no runs, as happens when no file was ever
    // written.
    void ClearRecord() const { std::remove(record_.c_str()); }

    ProviderPtr provider_;
    std::string record_;
};

TEST_F(ToolsCompare, TheTemplateGivesEachPathAndLabelAsOneArgument) {
    // What the diff dialog passes; an ancestor "/" is no third file.
    struct Files {
        std::string first;
        std::string second;
        std::string ancestor;
        std::string firstLabel;
    };
    struct Case {
        const char* name;
        // Only the template for the case's number of files should be used. The other holds
        // "decoy-template", so its use would show up in the recorded arguments.
        std::string templateText;  // stored for the number of files; the other is a decoy
        Files files;
        Arguments expected;
    };
    const std::string version = "/tmp/v1/HEAD_main.c";
    const std::string working = "/wc/src/main.c";
    const std::string base = "/tmp/v2/7_main.c";
    const Files two = {version, working, "/", "HEAD"};
    const Files three = {version, working, base, "HEAD"};
    const std::string blank = "/tmp/a b/HEAD_c d.c";
    // Each of these paths must reach the tool unchanged as a single argument. None of its blanks,
    // quotes or shell text may be split or run.
    const Files odd = {"/tmp/my dir/HEAD_say \"hi\" 'x'.c", "/wc/$(touch gotcha);echo.c",
                       "/tmp/b; rm -rf ~", "HEAD"};
    // The %file_name cases show the name taken from the first file after a prefix the length of
    // its label plus one. "HEAD_main.c" with "HEAD" gives "main.c". The working file under "LOCAL"
    // keeps its name whole. A label longer than the name, such as "LOCALBASE" against "a.c", gives
    // nothing.
    const std::vector<Case> cases = {
        {"two files", "%first %second", two, {version, working}},
        {"prefixed", "/base:%first /mine:%second", two, {"/base:" + version, "/mine:" + working}},
        {"quoted once, then bare",
         "\"%first\" x %first",
         {blank, working, "/", "HEAD"},
         {blank, "x", blank}},
        {"numbered names", "%1 %2", two, {version, working}},
        {"three files", "%first %second %ancestor", three, {version, working, base}},
        {"three numbered", "%3 %1 %2", three, {base, version, working}},
        {"labels, not paths", "%first_rev|%second_rev|%ancestor_rev", three, {"HEAD|LOCAL|7"}},
        {"no third file is the path /", "%first %ancestor", two, {version, "/"}},
        {"file name of the working file",
         "n=%file_name",
         {working, version, "/", "LOCAL"},
         {"n=main.c"}},
        {"file name behind a version file", "n=%file_name", two, {"n=main.c"}},
        {"label longer than the name",
         "n=%file_name",
         {"/tmp/v/a.c", working, "/", "LOCALBASE"},
         {"n="}},
        {"blanks, quotes and shell text",
         "%first %second %ancestor",
         odd,
         {odd.first, odd.second, odd.ancestor}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearRecord();
        // An ancestor of "/" means no third file. For "two files", DIFF2PARAM gets "%first
        // %second" and DIFF3PARAM gets the decoy.
        const bool threeFiles = c.files.ancestor != "/";
        const std::string decoy = "decoy-template";
        ASSERT_TRUE(provider_->SetSetting("/DIFF/DIFF2PARAM", threeFiles ? decoy : c.templateText));
        ASSERT_TRUE(provider_->SetSetting("/DIFF/DIFF3PARAM", threeFiles ? c.templateText : decoy));
        // Kind 1 is the outside program. The second and ancestor labels are "LOCAL" and "7", which
        // is why "labels, not paths" expects "HEAD|LOCAL|7".
        EXPECT_TRUE(provider_->CompareFiles(c.files.first, c.files.second, c.files.ancestor, 1,
                                            c.files.firstLabel, "LOCAL", "7"));
        EXPECT_EQ(OnlyRun(), c.expected);
    }
}

TEST_F(ToolsCompare, EachKindStartsItsTool) {
    const std::string first = "/tmp/v/HEAD_a b.c";
    const std::string second = "/wc/a b.c";
    // The built-in tool gets the two files and nothing else of the settings.
    ASSERT_TRUE(provider_->SetSetting("/DIFF/DIFF2PARAM", "-x %first"));
    // Kind 0 is the built-in tool. The template "-x %first" and the ancestor "/tmp/base.c" are
    // both left out of its arguments.
    EXPECT_TRUE(provider_->CompareFiles(first, second, "/tmp/base.c", 0, "HEAD", "LOCAL", "7"));
    EXPECT_EQ(OnlyRun(), (Arguments{first, second}));

    ClearRecord();
    // Both kinds of view pass only the file.
    EXPECT_TRUE(provider_->ViewFile(second, 0));
    EXPECT_EQ(OnlyRun(), (Arguments{second}));

    ClearRecord();
    EXPECT_TRUE(provider_->ViewFile(second, 1));
    EXPECT_EQ(OnlyRun(), (Arguments{second}));
}

TEST_F(ToolsCompare, AnUnknownKindStartsNothing) {
    for (const int32_t kind : {2, -1, 7}) {
        SCOPED_TRACE(kind);
        // The error text is cleared first, so the text checked afterwards must come from this
        // call.
        SetLastErrorText("");
        EXPECT_FALSE(provider_->CompareFiles("/tmp/a", "/tmp/b", "/", kind, "", "", ""));
        EXPECT_EQ(LastErrorText(), "Unknown compare tool");
        SetLastErrorText("");
        EXPECT_FALSE(provider_->ViewFile("/tmp/a", kind));
        EXPECT_EQ(LastErrorText(), "Unknown view tool");
    }
    // No run is recorded for any bad kind, so nothing was started.
    EXPECT_TRUE(Runs().empty());
}

TEST_F(ToolsCompare, AToolThatCannotStartIsAFailureThatSaysWhy) {
    const std::string missing = Folder() + "/no such tool";
    const std::string expected = "Cannot start " + missing + ": No such file or directory";
    ASSERT_TRUE(provider_->SetSetting("/DIFF/DIFFEXE", missing));
    ASSERT_TRUE(provider_->SetSetting("/DIFF/VIEWEXE", missing));
    ASSERT_TRUE(provider_->SetSetting("/DIFF/DIFF2PARAM", "%first %second"));
    // The missing path is set for every tool, so both kinds fail with the same text: the path
    // followed by the system's reason.
    setenv("HARBROOK_TANGLEFIX", missing.c_str(), 1);
    for (const int32_t kind : {0, 1}) {
        SCOPED_TRACE(kind);
        SetLastErrorText("");
        EXPECT_FALSE(provider_->CompareFiles("/tmp/a", "/tmp/b", "/", kind, "", "", ""));
        EXPECT_EQ(LastErrorText(), expected);
        SetLastErrorText("");
        EXPECT_FALSE(provider_->ViewFile("/tmp/a", kind));
        EXPECT_EQ(LastErrorText(), expected);
    }
}

TEST_F(ToolsCompare, ABuiltInToolFoundNowhereIsNamed) {
    const char* path = std::getenv("PATH");
    const std::string savedPath = path != nullptr ? path : "";
    unsetenv("HARBROOK_TANGLEFIX");
    // With the override removed and PATH holding only the test folder, no built-in tool should be
    // found. Any message then names the tool.
    setenv("PATH", Folder().c_str(), 1);
    const bool foundBesideUs = !tools::TanglefixPath().empty();
    if (!foundBesideUs) {
        EXPECT_FALSE(provider_->ViewFile("/tmp/a", 0));
        EXPECT_EQ(LastErrorText().rfind("Cannot start tanglefix: ", 0), 0u) << LastErrorText();
    }
    // PATH is restored before the skip, because GTEST_SKIP returns from the test at once.
    setenv("PATH", savedPath.c_str(), 1);
    if (foundBesideUs) {
        GTEST_SKIP() << "a tanglefix lies beside the test program";
    }
}

TEST_F(ToolsCompare, TheCallWaitsForTheToolOnlyWhenWindowsMustNotStayOpen) {
    struct Case {
        const char* nonModal;  // nullptr: not stored
        bool waits;
    };
    // Only an unset setting and "0" make the call wait. "1" and "00" count as on.
    const std::vector<Case> cases = {{nullptr, true}, {"0", true}, {"1", false}, {"00", false}};
    // The 300 ms run outlasts the call, so its end time shows whether the call waited.
    setenv("STAND_IN_SLEEP_MS", "300", 1);
    ASSERT_TRUE(provider_->SetSetting("/DIFF/DIFF2PARAM", "%first %second"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nonModal != nullptr ? c.nonModal : "(not stored)");
        if (c.nonModal != nullptr) {
            ASSERT_TRUE(provider_->SetSetting("/SVN/NONMODALVIEWCOMPARE", c.nonModal));
        }
        for (const int32_t kind : {0, 1}) {
            SCOPED_TRACE(kind);
            ClearRecord();
            // The IDE's windows go on painting while the call waits.
            CountingWindow window;
            // This message is posted before the call. It is counted once only if messages are
            // handled while the call waits for the tool.
            ASSERT_TRUE(ui::PostMessage(window.Handle(), kPing));
            provider_->BeginModal();
            EXPECT_TRUE(provider_->CompareFiles("/tmp/a", "/tmp/b", "/", kind, "", "", ""));
            const int64_t returned = NowMs();
            provider_->EndModal();
            // The record is read after EndModal, because a call that does not wait may return
            // before the tool has recorded anything.
            const StandInRun run = AwaitRun();
            if (c.waits) {
                EXPECT_GE(returned, run.endedMs);
                EXPECT_EQ(window.received, 1);
            } else {
                EXPECT_LT(returned, run.endedMs);
            }
        }
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
