// The advanced get dialog's OK: its checks in their order, each a warning
// without caption that keeps the dialog open, and the binding agreed and
// offered for saving before an action that uses it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "advanced_get_fixture.h"
#include "resources/save_binding_dialog_template.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"

namespace harbrook::dialogs::testing {
namespace {

using Texts = std::vector<std::string>;

// Each case opens the project afresh, runs the dialog and compares the warnings it raised. The
// cases show the order of the checks: the unified root is checked first, then the name, then the
// module for the kind.
TEST_F(AdvancedGetTest, OkChecksTheChoiceInOrderAndStaysOpenOnEachWarning) {
    const UserAction ok = UserAction::Ok();
    struct Case {
        const char* name;
        const char* module;  // the project's line; "" the repository root: no unified root
        std::vector<UserAction> steps;  // OK and what follows; Cancel is added when it stays
        // The expected warning texts, in the order they appear.
        Texts warnings;
        // Whether OK ends the dialog; false means every OK in the steps left it open.
        bool closes;
    };
    // The "merge without start, then without end" case presses OK twice. The first press stops at
    // the missing start; once the start is filled, the second press stops at the missing end.
    const std::vector<Case> cases = {
        {"create without name",
         "/proj/trunk",
         {UserAction::Tick(kAdvActionCreate), ok},
         {"Tag or branch name not specified!"},
         false},
        {"an existing tag in other letters",
         "/proj/trunk",
         {UserAction::Tick(kAdvActionCreate), UserAction::Tick(kAdvCreateTag),
          UserAction::Type(kAdvName, "REL1"), ok},
         {"Tag or branch with the same name already exists!"},
         false},
        {"a new branch closes",
         "/proj/trunk",
         {UserAction::Tick(kAdvActionCreate), UserAction::Type(kAdvName, "b2"), ok},
         {},
         true},
        {"switch without path",
         "/proj/trunk",
         {UserAction::Tick(kAdvActionSwitch), UserAction::Tick(kAdvSwitchPathKind),
          UserAction::Type(kAdvSwitchPath, ""), ok},
         {"Switch MODULE not specified!"},
         false},
        {"merge without start, then without end",
         "/proj/trunk",
         {UserAction::Tick(kAdvActionMerge), UserAction::Tick(kAdvStartIsEnd, false),
          UserAction::Tick(kAdvStartPathKind), UserAction::Type(kAdvStartPath, ""),
          UserAction::Tick(kAdvEndPathKind), UserAction::Type(kAdvEndPath, ""), ok,
          UserAction::Type(kAdvStartPath, "/proj/trunk"), ok},
         {"Merge start MODULE not specified!", "Merge end MODULE not specified!"},
         false},
        {"create with no unified root",
         "",
         {UserAction::Tick(kAdvActionCreate), ok},
         {"Unified root MODULE not specified!"},
         false},
        // The empty line's path is empty too: the root comes first.
        {"switch with no unified root",
         "",
         {UserAction::Tick(kAdvActionSwitch), ok},
         {"Unified root MODULE not specified!"},
         false},
        {"merge with no unified root",
         "",
         {UserAction::Tick(kAdvActionMerge), ok},
         {"Unified root MODULE not specified!"},
         false},
        {"a copy by hand passes the root check, then wants a name while tracked",
         "",
         {UserAction::Tick(kAdvActionCreate), UserAction::Tick(kAdvAdvancedCopy), ok},
         {"Tag or branch name not specified!"},
         false},
        {"a copy by hand without tracking needs no name but a branches module",
         "",
         {UserAction::Tick(kAdvActionCreate), UserAction::Tick(kAdvAdvancedCopy),
          UserAction::Tick(kAdvUpdateTracking, false), ok},
         {"Default MODULE for branches not specified!"},
         false},
        {"the same for a tag",
         "",
         {UserAction::Tick(kAdvActionCreate), UserAction::Tick(kAdvCreateTag),
          UserAction::Tick(kAdvAdvancedCopy), UserAction::Tick(kAdvUpdateTracking, false), ok},
         {"Default MODULE for tags not specified!"},
         false},
        {"remove needs no binding", "", {UserAction::Tick(kAdvActionRemove), ok}, {}, true},
        {"update needs no binding", "", {ok}, {}, true},
    };
    // The fixture is shared across cases and Boxes accumulates, so earlier marks where this case's
    // boxes begin.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t earlier = Boxes().size();
        OpenProject(c.module);
        // Each expected warning is answered with OK. A warning raised without a queued answer
        // would not match the script.
        for (const auto& warning : c.warnings) Host().AnswerBox(warning, ui::IDOK);
        std::vector<UserAction> steps = c.steps;
        // Cancel is appended when the dialog stays open, so the session still ends.
        if (!c.closes) steps.push_back(UserAction::Cancel());
        Host().OnDialog(kAdvancedGetDialogId, steps);
        provider::AdvancedGetOptions record;
        EXPECT_EQ(Run(record), c.closes);
        // The record is filled only when OK closed the dialog.
        EXPECT_EQ(record.filled, c.closes);
        ExpectScriptUsed();
        Texts shown;
        const auto boxes = Boxes();
        for (size_t i = earlier; i < boxes.size(); ++i) {
            const auto& box = boxes[i];
            EXPECT_EQ(box.caption, "");
            // The flags are masked so only the icon is compared, ignoring button bits.
            EXPECT_EQ(box.flags & ui::MB_ICONMASK, ui::MB_ICONWARNING);
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, c.warnings);
    }
}

// There are three OKs. The first gets No to the agree question and stays open. The second gets
// Yes, but Cancel in the save dialog keeps the advanced dialog open. The third gets Yes, then
// "Don't save", and the dialog closes.
TEST_F(AdvancedGetTest, APredictedBindingIsAgreedAndOfferedForSavingAndANoKeepsTheDialogOpen) {
    // /other carries no binding: everything is predicted.
    OpenProject("/other");
    // The folder's properties before the run, compared at the end to show nothing was written.
    const std::string before = Svn({"proplist", RootUrl() + "/other"});
    Host().AnswerBox("Do you agree to use predicted values", ui::IDNO);
    Host().AnswerBox("Do you agree to use predicted values", ui::IDYES);
    Host().AnswerBox("Do you agree to use predicted values", ui::IDYES);
    Host().OnDialog(kSaveBindingDialogId, {UserAction::Cancel()});
    Host().OnDialog(kSaveBindingDialogId, {UserAction::Click(kSaveBindingDontSave)});
    Host().OnDialog(kAdvancedGetDialogId, {UserAction::Tick(kAdvActionSwitch), UserAction::Ok(),
                                           UserAction::Ok(), UserAction::Ok()});
    provider::AdvancedGetOptions record;
    EXPECT_TRUE(Run(record));
    ExpectScriptUsed();
    // The predicted unified root is the project line itself, /other.
    EXPECT_EQ(record.unifiedRootModule, "/other");
    EXPECT_EQ(record.switchPath, "/other");
    EXPECT_EQ(TimesShown(kSaveBindingDialogId), 2u);
    const auto boxes = Boxes();
    // The three boxes are the three agree questions, one for each OK.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Plug-in predicted repository bindings were not changed");
    // "Don't save" wrote nothing.
    EXPECT_EQ(Svn({"proplist", RootUrl() + "/other"}), before);
}

// /other carries no binding, so the tags module is predicted as /tags, which does not exist.
// Answering No to creating it leaves the dialog open, and the following Cancel closes it without a
// record.
TEST_F(AdvancedGetTest, CreateOffersTheMissingModuleOfItsKind) {
    OpenProject("/other");
    // The predicted tags folder /tags is missing; no creates nothing and stays.
    Host().AnswerBox("Do you agree to use predicted values", ui::IDYES);
    Host().AnswerBox("Do you want to create this module?", ui::IDNO);
    Host().OnDialog(kAdvancedGetDialogId,
                    {UserAction::Tick(kAdvActionCreate), UserAction::Tick(kAdvCreateTag),
                     UserAction::Type(kAdvName, "t1"), UserAction::Ok(), UserAction::Cancel()});
    provider::AdvancedGetOptions record;
    EXPECT_FALSE(Run(record));
    ExpectScriptUsed();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The create question names the missing module between blank lines.
    EXPECT_EQ(boxes[1].text,
              "The following MODULE is not valid:\n\n/tags\n\nDo you want to create "
              "this module?");
    // Listing /tags still fails, so answering No created nothing.
    EXPECT_NE(RunProgram({"svn", "--non-interactive", "ls", RootUrl() + "/tags"}).exitCode, 0);
}

}  // namespace
}  // namespace harbrook::dialogs::testing
