// Conflicts around SccGetLatest: those an earlier update left, settled before
// the update, and those the update makes, asked about the last reported
// first. Conflict review after switch and merge lists them from the status.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "get_fixture.h"
#include "infra/setting_names.h"
#include "platform/test_files.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/null_host.h"

namespace harbrook::provider::testing {
namespace {

using platform::testing::ReadBytes;

class GetConflicts : public GetTest {
  protected:
    void SetUp() override {
        GetTest::SetUp();
        UseToolCommand(STAND_IN_PROGRAM, "%merged %theirs");
    }

    // Local changes to `names` and the other copy's commit of the same
    // lines: the next update of them conflicts.
    void PrepareUpdateConflicts(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            WriteFile(InOther(name), name + " theirs\n");
            WriteFile(InWc(name), name + " mine\n");
        }
        Alice({"commit", "-q", "-m", "theirs", OtherCopy()});
    }

    static bool Conflicted(const std::string& path) { return SvnStatusOf(path).starts_with("C"); }
};

TEST_F(GetConflicts, EarlierConflictsAreSettledBeforeTheUpdate) {
    struct Case {
        const char* what;
        std::vector<int> answers;  // first question, then reopen, then the first again
        bool resolved;
        size_t toolRuns;
    };
    const std::vector<Case> cases = {
        {"confirmed", {ui::IDYES}, true, 0},
        {"denied, no reopening", {ui::IDNO, ui::IDNO}, false, 0},
        {"denied, reopened, confirmed", {ui::IDNO, ui::IDYES, ui::IDYES}, true, 1},
        {"denied, reopened, denied", {ui::IDNO, ui::IDYES, ui::IDNO}, false, 1},
    };
    int round = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::string name = "c" + std::to_string(++round) + ".txt";
        const Conflict conflict = MakeConflict(name, "base\n", "mine\n", "theirs\n");
        ASSERT_TRUE(Conflicted(conflict.merged));
        const size_t runsBefore = Runs().size();
        const size_t boxesBefore = Boxes().size();
        for (size_t i = 0; i < test.answers.size(); ++i) {
            Host().AnswerBox(
                i == 1 ? "reopen conflict editor" : "Are you sure that conflicts resolved?",
                test.answers[i]);
        }
        SetLastErrorText("an earlier failure");
        EndBurst();

        EXPECT_EQ(Get({conflict.merged}), test.resolved);
        EXPECT_EQ(Conflicted(conflict.merged), !test.resolved);
        if (!test.resolved) {
            EXPECT_EQ(LastErrorText(), "Operation canceled by user");
        }
        EXPECT_EQ(Runs().size() - runsBefore, test.toolRuns);
        const auto boxes = Boxes();
        ASSERT_EQ(boxes.size() - boxesBefore, test.answers.size());
        const ui::TranscriptEntry& first = boxes[boxesBefore];
        EXPECT_EQ(first.caption, "Question");
        EXPECT_NE(first.text.find(conflict.merged + "\n"), std::string::npos);
        EXPECT_EQ(first.flags & ui::MB_TYPEMASK, ui::MB_YESNO);
        EXPECT_TRUE(Host().Unused().empty());
    }
}

TEST_F(GetConflicts, UpdateConflictsAreAskedAboutLastReportedFirst) {
    PrepareUpdateConflicts({"a.txt", "b.txt"});
    Host()
        .AnswerBox("Conflicts warning", ui::IDYES, false, true)
        .AnswerBox("Are you sure that conflicts resolved?", ui::IDYES)
        .AnswerBox("Are you sure that conflicts resolved?", ui::IDNO);
    SetLastErrorText("an earlier failure");

    EXPECT_FALSE(Get({InWc("a.txt"), InWc("b.txt")}));
    // No to the last question ends the get, with the user's reason, not an
    // older one; the update itself stays done.
    EXPECT_EQ(LastErrorText(), "Operation canceled by user");
    const auto runs = Runs();
    ASSERT_EQ(runs.size(), 2U);
    ASSERT_FALSE(runs[0].arguments.empty());
    EXPECT_EQ(runs[0].arguments[0], InWc("b.txt"));
    EXPECT_EQ(runs[1].arguments[0], InWc("a.txt"));
    EXPECT_FALSE(Conflicted(InWc("b.txt")));
    EXPECT_TRUE(Conflicted(InWc("a.txt")));
    EXPECT_EQ(RevisionOf(InWc("a.txt")), "2");
    EXPECT_TRUE(Host().Unused().empty());
}

TEST_F(GetConflicts, WithoutLaunchingConflictsAreOnlyPrepared) {
    PrepareUpdateConflicts({"a.txt"});
    Set(infra::settings::kLaunchConflict, "0");

    // The scripted host fails any box it is shown.
    EXPECT_TRUE(Get({InWc("a.txt")})) << LastErrorText();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Runs().empty());
    EXPECT_TRUE(Conflicted(InWc("a.txt")));
    // Prepared: cut back to the local side.
    EXPECT_EQ(ReadBytes(InWc("a.txt")), "a.txt mine\n");
}

// A host with nobody present answers every box with its default button: no
// conflict may be marked resolved that way.
TEST_F(GetConflicts, NobodyPresentMarksNothingResolved) {
    const Conflict earlier = MakeConflict("c.txt", "base\n", "mine\n", "theirs\n");
    PrepareUpdateConflicts({"a.txt"});
    // Logged in while the scripted host can still answer the login.
    ASSERT_TRUE(Get({InWc("b.txt")})) << LastErrorText();
    ui::SetHost(std::make_unique<ui::NullHost>());

    EXPECT_FALSE(Get({earlier.merged}));
    EXPECT_EQ(LastErrorText(), "Operation canceled by user");
    EXPECT_TRUE(Conflicted(earlier.merged));

    EXPECT_FALSE(Get({InWc("a.txt")}));
    EXPECT_EQ(LastErrorText(), "Operation canceled by user");
    EXPECT_TRUE(Conflicted(InWc("a.txt")));

    {
        const Operation operation(Provider(), true);
        EXPECT_TRUE(Cvs().ReviewConflicts(WorkingCopy(), true));
    }
    EXPECT_TRUE(Conflicted(earlier.merged));
    EXPECT_TRUE(Conflicted(InWc("a.txt")));
}

TEST_F(GetConflicts, ReviewListsConflictsAndMarksOnlyTheConfirmed) {
    const Conflict first = MakeConflict("c1.txt", "base\n", "mine\n", "theirs\n");
    const Conflict second = MakeConflict("c2.txt", "base\n", "mine\n", "theirs\n");
    std::vector<std::string> listed;
    {
        const Operation operation(Provider(), true);
        ASSERT_TRUE(Cvs().ListConflictedFiles(WorkingCopy(), true, listed));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{first.merged, second.merged}));

    Host()
        .AnswerBox("Do you want to resolve the conflicts?", ui::IDYES)
        .AnswerBox("Are you sure that conflict resolved?", ui::IDNO)
        .AnswerBox("Are you sure that conflict resolved?", ui::IDYES);
    {
        const Operation operation(Provider(), true);
        EXPECT_TRUE(Cvs().ReviewConflicts(WorkingCopy(), true));
    }
    EXPECT_TRUE(Conflicted(first.merged));
    EXPECT_FALSE(Conflicted(second.merged));
    EXPECT_EQ(Runs().size(), 2U);

    Host().AnswerBox("Do you want to resolve the conflicts?", ui::IDCANCEL);
    {
        const Operation operation(Provider(), true);
        EXPECT_FALSE(Cvs().ReviewConflicts(WorkingCopy(), true));
    }
    EXPECT_EQ(LastErrorText(), "Operation canceled by user");
    EXPECT_TRUE(Conflicted(first.merged));
    EXPECT_TRUE(Host().Unused().empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
