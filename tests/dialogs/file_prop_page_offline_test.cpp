// The file information page's property buttons while the repository's
// server is down: each asks the offline question first, and an answer that
// does not let the operation go on leaves everything as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/file_prop_page_fixture.h"
#include "provider/status_fixture.h"
#include "ui/command_ids.h"

namespace harbrook::dialogs::testing {
namespace {

using component::testing::RunProgram;

constexpr char kQuestion[] =
    "Requested operation not available offline.\nDo you offline from server?\n\nPress 'NO' to "
    "force server status check";
constexpr char kStillDown[] =
    "Sorry, but SVN repository still cannot be reached.\nOperation unavailable.";

// The status tests' served project, with the property "owner" on a.txt.
class FilePropPageOfflineTest : public provider::testing::StatusTest {
  protected:
    void SetUp() override {
        StatusTest::SetUp();
        Alice({"propset", "-q", "owner", "alice", InWc("a.txt")});
        Alice({"commit", "-q", "-m", "owner", WorkingCopy()});
    }
    std::string Youngest() const {
        return RunProgram({"svnlook", "youngest", Folder() + "/repo"}).out;
    }
};

TEST_F(FilePropPageOfflineTest, EachPropertyButtonAsksFirstAndDoesNothingWhenRefused) {
    struct Case {
        const char* name;
        std::vector<UserAction> actions;
        int answer;
        std::vector<std::string> boxes;
    };
    const std::vector<Case> cases = {
        {"add working offline", {UserAction::Click(kFileAddProperty)}, ui::IDYES, {kQuestion}},
        {"edit working offline",
         {SelectProperty("owner"), UserAction::Click(kFileEditProperty)},
         ui::IDYES,
         {kQuestion}},
        {"remove working offline",
         {SelectProperty("owner"), UserAction::Click(kFileRemoveProperty)},
         ui::IDYES,
         {kQuestion}},
        {"remove after a check that fails",
         {SelectProperty("owner"), UserAction::Click(kFileRemoveProperty)},
         ui::IDNO,
         {kQuestion, kStillDown}},
    };
    const std::string before = Youngest();
    Server().Stop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t shownBefore = Boxes().size();
        Host().AnswerBox(kQuestion, c.answer);
        if (c.boxes.size() > 1) Host().AnswerBox(kStillDown, ui::IDOK);
        ShownFile shown;
        std::vector<UserAction> actions = c.actions;
        actions.push_back(ReadPage(shown));
        // No property editor is scripted: one shown would fail the host.
        ShowFileSheet(Provider(), Host(), InWc("a.txt"), actions);
        const auto boxes = Boxes();
        std::vector<std::string> texts;
        for (size_t i = shownBefore; i < boxes.size(); ++i) {
            texts.push_back(boxes[i].text);
            EXPECT_EQ(boxes[i].caption, "Offline mode");
        }
        EXPECT_EQ(texts, c.boxes);
        EXPECT_EQ(shown.properties, std::vector<std::string>{"owner"});
        EXPECT_EQ(Youngest(), before);
        EXPECT_EQ(RunProgram({"svn", "status", WorkingCopy()}).out, "");
        EndBurst();
    }
}

}  // namespace
}  // namespace harbrook::dialogs::testing
