// The choose-file dialog: the names it lists, OK's refusal without a row,
// and what OK and Cancel hand back, from a script and from a terminal.

#include "dialogs/choose_file_dialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/unique_fd.h"
#include "resources/choose_file_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/console_host.h"
#include "ui/host.h"
#include "ui/list_view.h"
#include "ui/message_box.h"
#include "ui/script_file.h"
#include "ui/scripted_host.h"
#include "ui/user_action.h"

namespace harbrook::dialogs {
namespace {

using namespace harbrook::resources;
using ui::UserAction;

// Three names in an order that is not sorted, so the listing test can tell the given order from a
// sorted one.
const std::vector<std::string> kNames = {"/w/src/b.c", "/w/src/a.c", "/w/include/a.h"};
// The warning text for OK without a selected row. It is both the expected box text and the key the
// scripted answer matches.
constexpr char kSelectFile[] = "Please select file";

class ChooseFileTest : public ::testing::Test {
  protected:
    // Installs a fresh ScriptedHost for each test. ui::SetHost takes ownership, so only a raw
    // pointer is kept for later access.
    void SetUp() override {
        auto host = std::make_unique<ui::ScriptedHost>();
        host_ = host.get();
        ui::SetHost(std::move(host));
    }
    // Clears the global host so no later test reuses this one.
    void TearDown() override { ui::SetHost(nullptr); }

    ui::ScriptedHost& Host() { return *host_; }

    // Scripts the next choose-file dialog and runs it. nullopt means no file was chosen.
    std::optional<std::string> Choose(const std::vector<std::string>& names,
                                      std::vector<UserAction> actions) {
        Host().OnDialog(kChooseFileDialogId, std::move(actions));
        return ChooseOneFile(names, 0);
    }

    // Keeps only the transcript entries that are message boxes, in the order they were shown.
    std::vector<ui::TranscriptEntry> Boxes() const {
        std::vector<ui::TranscriptEntry> boxes;
        for (const auto& entry : host_->Transcript()) {
            if (entry.kind == ui::TranscriptEntry::Kind::MessageBox) boxes.push_back(entry);
        }
        return boxes;
    }

  private:
    ui::ScriptedHost* host_ = nullptr;
};

UserAction Look(std::function<void(ui::Dialog&)> look) {
    return UserAction::Custom("look", std::move(look));
}

TEST_F(ChooseFileTest, ListsTheNamesInTheGivenOrderUnderOneColumn) {
    bool looked = false;
    // Look runs while the dialog is up; the looked flag proves that it did.
    EXPECT_EQ(Choose(kNames, {Look([&](ui::Dialog& d) {
                                  looked = true;
                                  EXPECT_EQ(d.Text(), "Choose file for history");
                                  EXPECT_EQ(d.GetItemText(kChooseFileText),
                                            "IDE supplies several files for Kelderry operation "
                                            "that support only one file. Please choose file for "
                                            "operation.");
                                  EXPECT_EQ(d.GetItemText(ui::IDOK), "Ok");
                                  EXPECT_EQ(d.GetItemText(ui::IDCANCEL), "Cancel");
                                  const auto& list = d.Item<ui::ListView>(kChooseFileList);
                                  ASSERT_EQ(list.ColumnCount(), 1);
                                  EXPECT_EQ(list.Column(0).text, "name");
                                  std::vector<std::string> rows;
                                  for (int row = 0; row < list.GetItemCount(); ++row) {
                                      rows.push_back(list.GetItemText(row, 0));
                                  }
                                  EXPECT_EQ(rows, kNames);
                                  // No row is selected on opening, so OK at once must warn, as the
                                  // next test checks.
                                  EXPECT_EQ(list.GetSelectedCount(), 0);
                              }),
                              UserAction::Cancel()}),
              std::nullopt);
    EXPECT_TRUE(looked);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ChooseFileTest, OkWithoutARowWarnsAndStaysOpen) {
    struct Case {
        const char* name;
        std::vector<std::string> names;
        std::vector<UserAction> after;  // once the warning has been answered
        std::optional<std::string> chosen;
    };
    const std::vector<Case> cases = {
        {"then a row",
         kNames,
         {UserAction::Select(kChooseFileList, 2), UserAction::Ok()},
         kNames[2]},
        {"then cancel", kNames, {UserAction::Cancel()}, std::nullopt},
        // Nothing to choose from: OK can only warn.
        {"empty list", {}, {UserAction::Ok(), UserAction::Close()}, std::nullopt},
    };
    // Registered once before the loop, although every case shows at least one warning, so this
    // single answer has to serve repeated boxes.
    Host().AnswerBox(kSelectFile, ui::IDOK, false, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t boxesBefore = Boxes().size();
        // Every case begins with OK on no selection. Look then checks that the dialog is still
        // open after the warning was answered.
        std::vector<UserAction> actions = {UserAction::Ok(),
                                           Look([](ui::Dialog& d) { EXPECT_FALSE(d.HasEnded()); })};
        for (const UserAction& action : c.after) actions.push_back(action);
        // In the empty-list case there is no row to pick, so the second OK only warns again and
        // Close ends with nullopt.
        EXPECT_EQ(Choose(c.names, std::move(actions)), c.chosen);
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();

        const auto boxes = Boxes();
        // boxes[boxesBefore] is this case's first warning.
        ASSERT_GT(boxes.size(), boxesBefore);
        EXPECT_EQ(boxes[boxesBefore].caption, "Error");
        EXPECT_EQ(boxes[boxesBefore].text, kSelectFile);
        EXPECT_EQ(boxes[boxesBefore].flags, ui::MB_OK | ui::MB_ICONWARNING);
    }
}

TEST_F(ChooseFileTest, OkGivesTheSelectedRowsNameAndCancelOrCloseGiveNone) {
    struct Case {
        const char* name;
        std::vector<UserAction> actions;
        std::optional<std::string> chosen;
    };
    const std::vector<Case> cases = {
        {"first row", {UserAction::Select(kChooseFileList, 0), UserAction::Ok()}, kNames[0]},
        {"last click counts",
         {UserAction::Select(kChooseFileList, 0), UserAction::Select(kChooseFileList, 1),
          UserAction::Enter()},
         kNames[1]},
        {"cancel with a row",
         {UserAction::Select(kChooseFileList, 1), UserAction::Cancel()},
         std::nullopt},
        {"close box", {UserAction::Select(kChooseFileList, 1), UserAction::Close()}, std::nullopt},
        {"escape", {UserAction::Escape()}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Choose(kNames, c.actions), c.chosen);
    }
    // Cancel, the close box and Escape all end without a box.
    EXPECT_TRUE(Host().Failures().empty());
    EXPECT_TRUE(Boxes().empty());
}

// The same two dialogs as a script text, parsed into the host's queue.
TEST_F(ChooseFileTest, AScriptFileChoosesARowOrCancels) {
    // The statements a script for the host writes.
    ASSERT_TRUE(
        ui::ReadScript("dialog 1014\n"
                       "  select 1026 1\n"
                       "  ok\n"
                       "end\n"
                       "dialog 1014\n"
                       "  cancel\n"
                       "end\n",
                       Host(), nullptr));
    // The first dialog block selects row 1 and presses OK; the second call meets the block that
    // cancels.
    EXPECT_EQ(ChooseOneFile(kNames, 0), kNames[1]);
    EXPECT_EQ(ChooseOneFile(kNames, 0), std::nullopt);
    EXPECT_TRUE(Host().Failures().empty());
    EXPECT_TRUE(Host().Unused().empty());
}

// Runs the dialog on a ConsoleHost fed through pipes, checking both what is printed and what is
// returned.
TEST(ChooseFileOnConsole, APersonSeesTheRowsIsWarnedAndChoosesOne) {
    int input[2];
    int output[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    // The output pipe is non-blocking because its write end stays open while it is drained.
    // Without this, the read loop below would block once the pipe is empty.
    ASSERT_EQ(pipe2(output, O_CLOEXEC | O_NONBLOCK), 0);
    platform::UniqueFd keyboard(input[0]);
    platform::UniqueFd screen(output[0]);
    platform::UniqueFd terminal(output[1]);
    {
        // All typed ahead: OK at once, Return on the warning's only button,
        // then a row and OK.
        platform::UniqueFd typing(input[1]);
        // "ok" warns, the empty line answers the warning, and the selection and OK then choose
        // kNames[2].
        const std::string typed = "ok\n\nselect 1026 2\nok\n";
        ASSERT_EQ(write(typing.Get(), typed.data(), typed.size()),
                  static_cast<ssize_t>(typed.size()));
    }
    // ConsoleHost reads from the keyboard end and writes to the terminal end. The typing end was
    // already closed, so the keyboard reaches end of file after the typed text.
    ui::SetHost(std::make_unique<ui::ConsoleHost>(keyboard.Get(), terminal.Get()));
    const auto chosen = ChooseOneFile(kNames, 0);
    ui::SetHost(nullptr);
    EXPECT_EQ(chosen, kNames[2]);

    std::string shown;
    char buffer[4096];
    // Stops when read returns 0 or fails with nothing left to read.
    for (ssize_t got; (got = read(screen.Get(), buffer, sizeof buffer)) > 0;) {
        shown.append(buffer, static_cast<size_t>(got));
    }
    EXPECT_NE(shown.find("Choose file for history"), std::string::npos) << shown;
    for (const std::string& name : kNames) {
        EXPECT_NE(shown.find(name), std::string::npos) << name << "\n" << shown;
    }
    EXPECT_NE(shown.find(kSelectFile), std::string::npos) << shown;
}

}  // namespace
}  // namespace harbrook::dialogs
