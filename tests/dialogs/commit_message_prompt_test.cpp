// The provider's question for a commit message, answered by a script as an
// IDE's user would answer the dialog: the request comes back filled after
// OK and as it went in otherwise.

#include "dialogs/commit_message_prompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "commit_message_fixture.h"
#include "provider/commit_message_asker.h"
#include "ui/script_file.h"
#include "ui/ui_errors.h"

namespace harbrook::dialogs::testing {
namespace {

// Each test builds on the fixture's fresh provider and installs the commit message prompt;
// TearDown clears the asker with nullptr before the base TearDown resets the provider, which is
// the reverse of the order SetUp used.
class CommitMessagePromptTest : public CommitMessageTest {
  protected:
    void SetUp() override {
        CommitMessageTest::SetUp();
        InstallCommitMessagePrompt();
    }
    void TearDown() override {
        provider::SetCommitMessageAsker(nullptr);
        CommitMessageTest::TearDown();
    }

    // A request with bug-tracker rules on, both of the repository's expressions, and the values
    // "prefilled" and "old", so a run that leaves the request untouched shows up in the cases as
    // exactly those two values.
    static provider::CommitMessageRequest Request() {
        provider::CommitMessageRequest request;
        request.message = "prefilled";
        request.bugTrackerOn = true;
        request.label = "Ticket:";
        request.firstExpression = kBugReference;
        request.secondExpression = kBugNumber;
        request.issueNumber = "old";
        return request;
    }
};

TEST_F(CommitMessagePromptTest, AScriptAnswersTheDialogAndItsRunTimeFields) {
    struct Case {
        std::string name;
        std::string script;
        std::string message;
        std::string issueNumber;
        std::string askMessage;
    };
    // Only OK fills the request: the script's escaped quotes and "\n" arrive as a real quote and
    // newline, and "12, 34," loses its blanks and one last comma to become "12,34". Close and
    // Cancel leave the request as it went in. Ticking 1120 before OK is the only case that stores
    // "/SVN/ASKMESSAGE", as "0".
    const std::vector<Case> cases = {
        {"OK",
         "dialog 1036\n"
         "  type 1121 \"Fix the \\\"parse\\\" error\\nin the reader\"\n"
         "  # Only with bug-tracker rules; handed back as \"12,34\".\n"
         "  type 3001 \"12, 34,\"\n"
         "  ok\n"
         "end\n",
         "Fix the \"parse\" error\nin the reader", "12,34", "unset"},
        {"closed",
         "dialog 1036\n"
         "  type 3001 9\n"
         "  type 1121 changed\n"
         "  close\n"
         "end\n",
         "prefilled", "old", "unset"},
        {"cancelled",
         "dialog 1036\n"
         "  cancel\n"
         "end\n",
         "prefilled", "old", "unset"},
        {"never ask again",
         "dialog 1036\n"
         "  type 1121 \"\"\n"
         "  type 3001 7\n"
         "  tick 1120\n"
         "  ok\n"
         "end\n",
         "", "7", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host and its transcript live across all cases, so this is the index of the first
        // entry this case adds.
        const size_t shownBefore = Host().Transcript().size();
        std::string error;
        ASSERT_TRUE(ui::ReadScript(c.script, Host(), &error)) << error;
        provider::CommitMessageRequest request = Request();
        provider::AskCommitMessage(Provider(), request);
        // The streamed front() is evaluated only when the expectation fails, which is when the
        // list is not empty.
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        // Every scripted action must have been consumed by the dialog.
        EXPECT_TRUE(Host().Unused().empty());
        EXPECT_EQ(request.message, c.message);
        EXPECT_EQ(request.issueNumber, c.issueNumber);
        EXPECT_EQ(AskMessageSetting(), c.askMessage);

        const auto transcript = Host().Transcript();
        ASSERT_GT(transcript.size(), shownBefore);
        // The first entry after this case's start is the dialog itself.
        const auto& shown = transcript[shownBefore];
        EXPECT_EQ(shown.resourceId, kCommitMessageDialogId);
        // The dialog's view shows static 3000 carrying the request's label, right-aligned.
        EXPECT_NE(
            std::find(shown.view.begin(), shown.view.end(), "  [3000] static \"Ticket:\" (right)"),
            shown.view.end())
            << "the label the request named";
    }
}

// A request with only a message set and the bug-tracker rules not turned on: typing into 3001
// makes AskCommitMessage throw ScriptError, the message stays as given, and the host records a
// failure.
TEST_F(CommitMessagePromptTest, WithoutRulesAScriptCannotReachAnIssueField) {
    ASSERT_TRUE(ui::ReadScript("dialog 1036\n  type 3001 12\n  ok\nend\n", Host(), nullptr));
    provider::CommitMessageRequest request;
    request.message = "as given";
    EXPECT_THROW(provider::AskCommitMessage(Provider(), request), ui::ScriptError);
    EXPECT_EQ(request.message, "as given");
    EXPECT_FALSE(Host().Failures().empty());
}

}  // namespace
}  // namespace harbrook::dialogs::testing
