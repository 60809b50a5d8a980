// The property editor over a real working copy: what it refuses, what it
// shows when editing, the one commit OK makes, a value taken from a file, and
// failures of the set and of the commit. `svn` is the witness of what reached
// the repository.

#include "dialogs/property_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "provider/provider_fixture.h"
#include "resources/property_dialog_template.h"
#include "ui/combo_box.h"
#include "ui/command_ids.h"
#include "ui/edit.h"
#include "ui/message_box.h"
#include "ui/user_action.h"

namespace harbrook::dialogs {
namespace {

using component::testing::RunProgram;
using component::testing::Svn;
using component::testing::WriteFile;
using namespace harbrook::resources;
using ui::UserAction;

// A repository with a.c and the folder sub/, checked out to wc/.
class PropertyDialogTest : public provider::testing::ProviderTest {
  protected:
    // The import makes revision 1 (a.c plus the empty folder sub), so every test starts with
    // Youngest() at "1\n" and a clean working copy in Wc(); the provider is made only after the
    // checkout exists.
    void SetUp() override {
        ProviderTest::SetUp();
        ASSERT_EQ(RunProgram({"svnadmin", "create", Repository()}).exitCode, 0);
        const std::string import = Folder() + "/import";
        // CreateFolders makes import/ as well as import/sub, so the empty folder sub is imported
        // and checked out too.
        ASSERT_TRUE(infra::PathParts(import + "/sub").CreateFolders());
        WriteFile(import + "/a.c", "int a;\n");
        Svn({"import", "-q", "-m", "initial", import, Url()});
        Svn({"checkout", "-q", Url(), Wc()});
        provider_ = MakeProvider();
    }
    void TearDown() override {
        // The provider is released before the base fixture tears down its own state.
        provider_.Reset();
        ProviderTest::TearDown();
    }

    std::string Repository() const { return Folder() + "/repo"; }
    std::string Url() const { return "file://" + Repository(); }
    std::string Wc() const { return Folder() + "/wc"; }
    provider::CSccProvider& Provider() { return *provider_; }

    // Registers the scripted actions under the dialog's id before EditProperty shows it, so the
    // host plays them in order; the returned bool is EditProperty's own result. The streamed
    // front() is evaluated only when the check fails, so it never reads an empty list.
    bool Edit(const std::string& path, const std::string& name, std::vector<UserAction> actions) {
        Host().OnDialog(kPropertyDialogId, std::move(actions));
        // An empty name opens the dialog for adding a property; a given name opens it for editing
        // that property, as the caption checks below show.
        const bool committed = EditProperty(Provider(), path, name, 0);
        EXPECT_TRUE(Host().Failures().empty()) << Host().Failures().front();
        return committed;
    }

    // svnlook prints the revision number followed by a newline, hence comparisons such as "2\n".
    std::string Youngest() const { return RunProgram({"svnlook", "youngest", Repository()}).out; }
    // The property in the repository's newest revision; nothing when unset.
    std::optional<std::string> Committed(const std::string& name, const std::string& item) {
        // propget runs against the URL rather than the working copy, so only what was committed
        // counts.
        const auto got = RunProgram(
            {"svn", "--non-interactive", "propget", "--no-newline", name, Url() + "/" + item});
        // Either a failed run or W200017 in stderr yields nullopt; otherwise the raw stdout, which
        // --no-newline leaves without a trailing newline, so it compares byte for byte.
        if (got.exitCode != 0 || got.err.find("W200017") != std::string::npos) return std::nullopt;
        return got.out;
    }

  private:
    provider::testing::ProviderPtr provider_;
};

// A scripted step that runs `look` on the live dialog at that point of the script, to read or
// check its controls.
UserAction Look(std::function<void(ui::Dialog&)> look) {
    return UserAction::Custom("look", std::move(look));
}

// Placed after Ok: if OK ended the dialog this check fails, and the Cancel that follows closes it
// either way.
UserAction StaysOpen() {
    return Look([](ui::Dialog& d) { EXPECT_FALSE(d.HasEnded()); });
}

// Each case fills only one of the two fields, presses OK, expects a box, and cancels.
TEST_F(PropertyDialogTest, AnEmptyNameOrValueIsRefusedAndNothingIsCommitted) {
    struct Case {
        const char* name;
        std::vector<UserAction> typing;
        const char* box;
        const char* caption;
    };
    // The two refusals differ in text and caption, but the flags checked below are the same for
    // both.
    const std::vector<Case> cases = {
        {"no name",
         {UserAction::Type(kPropertyValue, "v")},
         "Property name can't be empty!",
         "Warning"},
        {"no value",
         {UserAction::Type(kPropertyName, "owner")},
         "Error! Property value can't be empty!",
         "Error"},
    };
    const std::string before = Youngest();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box is answered with OK by its text, so the script can go on after the refusal.
        Host().AnswerBox(c.box, ui::IDOK);
        std::vector<UserAction> actions = c.typing;
        actions.push_back(UserAction::Ok());
        actions.push_back(StaysOpen());
        actions.push_back(UserAction::Cancel());
        // Cancel ends the dialog, so EditProperty reports no commit.
        EXPECT_FALSE(Edit(Wc() + "/a.c", "", actions));
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, c.box);
        EXPECT_EQ(Boxes().back().caption, c.caption);
        EXPECT_EQ(Boxes().back().flags, ui::MB_OK | ui::MB_ICONERROR);
    }
    // No revision was made and the working copy has no local change left behind.
    EXPECT_EQ(Youngest(), before);
    EXPECT_EQ(Svn({"status", Wc()}), "");
}

TEST_F(PropertyDialogTest, OkSetsTheValueAndMakesOneCommit) {
    std::string caption;
    std::vector<std::string> offered;
    bool pathEnabled = true;
    bool browseEnabled = true;
    EXPECT_TRUE(Edit(Wc() + "/sub", "",
                     {Look([&](ui::Dialog& d) {
                          caption = d.Text();
                          const auto& names = d.Item<ui::ComboBox>(kPropertyName);
                          for (int i = 0; i < names.GetCount(); ++i) {
                              offered.push_back(names.GetLBText(i));
                          }
                          // The file path and its browse button start disabled while "from file"
                          // is not ticked; the from-file test shows ticking it enables the path.
                          pathEnabled = d.FindControl(kPropertyFilePath)->IsEnabled();
                          browseEnabled = d.FindControl(kPropertyFileBrowse)->IsEnabled();
                      }),
                      UserAction::Choose(kPropertyName, "svn:ignore"),
                      UserAction::Type(kPropertyValue, "*.o\nbuild\n"), UserAction::Ok()}));
    EXPECT_EQ(caption, "Add property");
    EXPECT_EQ(offered,
              (std::vector<std::string>{"svn:executable", "svn:mime-type", "svn:ignore",
                                        "svn:keywords", "svn:eol-style", "svn:externals"}));
    EXPECT_FALSE(pathEnabled);
    EXPECT_FALSE(browseEnabled);
    // The import is revision 1, so exactly one commit made revision 2.
    EXPECT_EQ(Youngest(), "2\n");
    EXPECT_EQ(Committed("svn:ignore", "sub"), "*.o\nbuild\n");
    // The log of revision 2 holds a line "Add property", the same text as the dialog's caption.
    EXPECT_NE(Svn({"log", "-r", "2", Url()}).find("\nAdd property\n"), std::string::npos);
    EXPECT_EQ(Svn({"status", Wc()}), "");
    EXPECT_TRUE(Boxes().empty());
}

// The property is committed as revision 2 first, so the edit's single commit must be revision 3.
TEST_F(PropertyDialogTest, EditingShowsTheCurrentValueUnderAFixedName) {
    Svn({"propset", "-q", "owner", "alice", Wc() + "/a.c"});
    Svn({"commit", "-q", "-m", "owner", Wc()});
    std::string caption;
    std::string name;
    std::string value;
    bool nameEnabled = true;
    EXPECT_TRUE(Edit(Wc() + "/a.c", "owner",
                     {Look([&](ui::Dialog& d) {
                          caption = d.Text();
                          name = d.GetItemText(kPropertyName);
                          nameEnabled = d.FindControl(kPropertyName)->IsEnabled();
                          value = d.GetItemText(kPropertyValue);
                      }),
                      UserAction::Type(kPropertyValue, "bob"), UserAction::Ok()}));
    EXPECT_EQ(caption, "Edit property");
    EXPECT_EQ(name, "owner");
    EXPECT_FALSE(nameEnabled);
    EXPECT_EQ(value, "alice");
    EXPECT_EQ(Youngest(), "3\n");
    EXPECT_EQ(Committed("owner", "a.c"), "bob");
}

TEST_F(PropertyDialogTest, FromFileSetsTheChosenNameToTheFilesBytes) {
    // The value holds CRLF, an embedded NUL and high bytes, to show the file's bytes go through
    // unchanged.
    constexpr char kBytes[] = "line one\r\nzero \0 and \xFF\xFE not UTF-8\n";
    // sizeof - 1 drops only the literal's terminating NUL; the length form keeps the embedded one,
    // which a plain C-string constructor would cut off.
    const std::string bytes(kBytes, sizeof kBytes - 1);
    const std::string file = Folder() + "/value.bin";
    WriteFile(file, bytes);
    // The open-file dialog the browse click raises answers with this path.
    Host().AnswerOpenFile(file);
    bool pathEnabled = false;
    bool valueReadOnly = false;
    std::string shown;
    EXPECT_TRUE(Edit(Wc() + "/a.c", "",
                     {UserAction::Type(kPropertyName, "blob"), UserAction::Tick(kPropertyFromFile),
                      UserAction::Click(kPropertyFileBrowse), Look([&](ui::Dialog& d) {
                          pathEnabled = d.FindControl(kPropertyFilePath)->IsEnabled();
                          valueReadOnly = d.Item<ui::Edit>(kPropertyValue).IsReadOnly();
                          shown = d.GetItemText(kPropertyFilePath);
                      }),
                      UserAction::Ok()}));
    EXPECT_TRUE(pathEnabled);
    EXPECT_TRUE(valueReadOnly);
    EXPECT_EQ(shown, file);
    // The committed value equals the file's bytes exactly, not the text shown in the value box.
    EXPECT_EQ(Committed("blob", "a.c"), bytes);
    // proplist lists only "blob", so no other property was set on a.c.
    EXPECT_EQ(Svn({"proplist", "-q", Url() + "/a.c"}), "  blob\n");
}

// svn refuses "sideways" as an svn:eol-style value, so the set fails before any commit; the box
// quotes the value.
TEST_F(PropertyDialogTest, AFailedSetIsShownAndNothingIsCommitted) {
    Host().AnswerBox("Error", ui::IDOK);
    const std::string before = Youngest();
    EXPECT_FALSE(Edit(Wc() + "/a.c", "",
                      {UserAction::Choose(kPropertyName, "svn:eol-style"),
                       UserAction::Type(kPropertyValue, "sideways"), UserAction::Ok(), StaysOpen(),
                       UserAction::Cancel()}));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("sideways"), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Youngest(), before);
    EXPECT_EQ(Svn({"status", Wc()}), "");
}

TEST_F(PropertyDialogTest, AFailedCommitIsShownAndTheDialogStaysOpen) {
    // The pre-commit hook writes to stderr and exits 1, so svn refuses the commit and reports that
    // text.
    const std::string hook = Repository() + "/hooks/pre-commit";
    WriteFile(hook, "#!/bin/sh\necho 'commits are closed' >&2\nexit 1\n");
    // The hook must be executable or svn would not run it.
    ASSERT_EQ(chmod(hook.c_str(), 0755), 0);
    Host().AnswerBox("Error", ui::IDOK);
    EXPECT_FALSE(
        Edit(Wc() + "/a.c", "",
             {UserAction::Type(kPropertyName, "owner"), UserAction::Type(kPropertyValue, "carol"),
              UserAction::Ok(), StaysOpen(), UserAction::Cancel()}));
    ASSERT_EQ(Boxes().size(), 1u);
    // The box carries the hook's stderr, so the commit's failure text reaches the user.
    EXPECT_NE(Boxes()[0].text.find("commits are closed"), std::string::npos) << Boxes()[0].text;
    // Still the import's revision: the refused commit made none.
    EXPECT_EQ(Youngest(), "1\n");
}

// Setup refuses a null provider and an empty path; EditProperty with an empty path returns false
// before any dialog is shown.
TEST_F(PropertyDialogTest, NoDialogWithoutAProviderOrAPath) {
    CPropertyDialog dialog;
    EXPECT_FALSE(dialog.Setup(nullptr, Wc() + "/a.c"));
    EXPECT_FALSE(dialog.Setup(&Provider(), ""));
    // No script entry: a dialog shown would fail the scripted host.
    EXPECT_FALSE(EditProperty(Provider(), "", "owner", 0));
    EXPECT_TRUE(Host().Failures().empty());
}

}  // namespace
}  // namespace harbrook::dialogs
