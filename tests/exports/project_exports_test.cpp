// Opening, closing and navigating projects.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "exports_test_support.h"
#include "harbrook/scc.h"
#include "infra/settings.h"
#include "platform/test_files.h"
#include "ui/command_ids.h"
#include "ui/window_handles.h"

namespace harbrook::exports::testing {
namespace {

using ::testing::ElementsAre;

class ProjectExportsTest : public ExportsTest {};

// Each case feeds a path and expects its parent: "a\\b/c" gives "a/b", so backslashes count as
// separators and come out as forward slashes; "plain" has no separator and comes back whole;
// "/top" has only a root separator, so its parent is empty.
TEST_F(ProjectExportsTest, ParentProjectPath) {
    struct Case {
        const char* path;
        const char* parent;
    };
    const Case cases[] = {{"a\\b/c", "a/b"}, {"plain", "plain"}, {"/top", ""}};
    for (const Case& c : cases) {
        // Zero-filled with room for SCC_PRJPATH_LEN characters plus the terminator, so whatever is
        // written can be read as a C string.
        char parent[SCC_PRJPATH_LEN + 1] = {};
        EXPECT_EQ(SccGetParentProjectPath(Context(), IdeWindow(), nullptr, c.path, nullptr, parent),
                  SCC_OK);
        EXPECT_STREQ(parent, c.parent) << c.path;
    }
    // A parent the IDE's buffer cannot hold is refused, not cut; one that
    // just fits is written with its zero and nothing more.
    Host().AnswerBox("SVN error", ui::IDOK);
    // One byte beyond the IDE's buffer size and filled with '#', so any byte written past the
    // expected terminator shows up.
    char parent[SCC_PRJPATH_LEN + 2];
    std::memset(parent, '#', sizeof parent);
    const std::string longPath = std::string(SCC_PRJPATH_LEN + 1, 'p') + "/leaf";
    EXPECT_EQ(
        SccGetParentProjectPath(Context(), IdeWindow(), nullptr, longPath.c_str(), nullptr, parent),
        SCC_E_NONSPECIFICERROR);
    // The first byte is still '#', so the refused call wrote nothing into the buffer.
    EXPECT_EQ(parent[0], '#');
    ASSERT_EQ(Boxes().size(), 1u);
    // The parent here is SCC_PRJPATH_LEN + 1 'p' characters, one over the limit, and the message
    // reports both counts.
    EXPECT_EQ(Boxes()[0].text,
              "The repository location is too long for the IDE: 301 characters, at most 300");
    const std::string fitting = std::string(SCC_PRJPATH_LEN, 'p') + "/leaf";
    EXPECT_EQ(
        SccGetParentProjectPath(Context(), IdeWindow(), nullptr, fitting.c_str(), nullptr, parent),
        SCC_OK);
    EXPECT_EQ(std::string(parent), std::string(SCC_PRJPATH_LEN, 'p'));
    // The terminator sits at index SCC_PRJPATH_LEN; the byte after it must keep its '#'.
    EXPECT_EQ(parent[SCC_PRJPATH_LEN + 1], '#');
}

TEST_F(ProjectExportsTest, SubProjectGetsTheFirstFreeName) {
    // Both "lib" and "lib_1" already exist under the parent, so the suffix counts up to the first
    // free one, "_2".
    Provider().existingUrls = {"svn://host/base/trunk/app/lib", "svn://host/base/trunk/app/lib_1"};
    char user[SCC_USER_LEN + 1] = {};
    char aux[SCC_AUXPATH_LEN] = "svn://host/base|user:bob";
    char created[SCC_PRJPATH_LEN + 1] = {};
    EXPECT_EQ(SccCreateSubProject(Context(), IdeWindow(), user, "trunk/app", "lib", aux, created),
              SCC_OK);
    EXPECT_STREQ(created, "trunk/app/lib_2");
    EXPECT_STREQ(user, "bob");
    const Call* module = Provider().Find("CreateModule");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->text, "svn://host/base");
    // The module is created against the base URL, with the new path given relative to it.
    EXPECT_EQ(module->paths, (std::vector<std::string>{"trunk/app/lib_2"}));

    // Asked for the folder it is already in: nothing is created.
    Provider().calls.clear();
    // The parent path already ends in the requested name, so it is returned unchanged.
    EXPECT_EQ(
        SccCreateSubProject(Context(), IdeWindow(), user, "trunk/app/lib", "lib", aux, created),
        SCC_OK);
    EXPECT_STREQ(created, "trunk/app/lib");
    EXPECT_EQ(Provider().Find("CreateModule"), nullptr);
}

// With an empty auxiliary path there is no repository to create in: the call fails without showing
// a box and leaves the output untouched.
TEST_F(ProjectExportsTest, SubProjectWithoutAnyRepositoryCannotBeCreated) {
    char user[SCC_USER_LEN + 1] = {};
    char aux[SCC_AUXPATH_LEN] = {};
    char created[SCC_PRJPATH_LEN + 1] = "untouched";
    EXPECT_EQ(SccCreateSubProject(Context(), IdeWindow(), user, "trunk", "lib", aux, created),
              SCC_E_COULDNOTCREATEPROJECT);
    EXPECT_STREQ(created, "untouched");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ProjectExportsTest, OpenRemembersTheAuxiliaryPathAndFailsAsUnknownProject) {
    // A folder whose repository cannot be reached is not bound: the open ends
    // as a project the IDE must treat as not opened, with the reason.
    Host().AnswerBox("SVN error", ui::IDOK, false, /*repeat=*/true);
    char user[SCC_USER_LEN + 1] = {};
    char project[SCC_PRJPATH_LEN + 1] = "module";
    char aux[SCC_AUXPATH_LEN] = "svn://host/root|user:ann|rev:HEAD";
    EXPECT_EQ(SccOpenProject(Context(), IdeWindow(), user, project, Folder().c_str(), aux, "",
                             nullptr, 0),
              SCC_E_UNKNOWNPROJECT);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(Boxes()[0].text.empty());
    // Only one box is shown even though the answer repeats, and its text gives a real reason.
    EXPECT_NE(Boxes()[0].text, "Not implemented");

    // An empty auxiliary path is filled with the one the previous open used.
    char emptyAux[SCC_AUXPATH_LEN] = {};
    EXPECT_EQ(SccOpenProject(Context(), IdeWindow(), user, project, Folder().c_str(), emptyAux, "",
                             nullptr, 0),
              SCC_E_UNKNOWNPROJECT);
    EXPECT_STREQ(emptyAux, "svn://host/root|user:ann|rev:HEAD");
    // The IDE window is enabled again and COM initialisation is balanced after the failed open.
    EXPECT_TRUE(ui::IsWindowEnabled(reinterpret_cast<ui::Hwnd>(IdeWindow())));
    EXPECT_EQ(platform::ComInitCount(), 0);

    // An empty folder also ends as an unknown project, and closing after failed opens still
    // succeeds.
    EXPECT_EQ(SccOpenProject(Context(), IdeWindow(), user, project, "", aux, "", nullptr, 0),
              SCC_E_UNKNOWNPROJECT);
    EXPECT_EQ(SccCloseProject(Context()), SCC_OK);
}

TEST_F(ProjectExportsTest, RunSccWithoutAProgramTellsTheUser) {
    Host().AnswerBox("Information", ui::IDOK);
    ASSERT_TRUE(infra::SetSetting("/LAUNCHEXE", "ab"));
    // SccRunScc returns SCC_OK even when no program is launched; the user learns of it only
    // through the box.
    EXPECT_EQ(SccRunScc(Context(), IdeWindow(), 0, nullptr), SCC_OK);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              "SVNGUI executable not configured.\nPlease configure it under properties dialog.");
}

TEST_F(ProjectExportsTest, RunSccPassesTheProjectPathAsOneArgumentWhateverItHolds) {
    // The folder name holds a space, quotes and a literal "%URL", so it must reach the program as
    // one argument with nothing inside it expanded.
    const std::string project = Folder() + "/my \"project\" %URL";
    ASSERT_EQ(mkdir(project.c_str(), 0700), 0);
    Provider().SetProject(&project, "svn://host/root");
    const std::string script = Folder() + "/gui.sh";
    const std::string output = Folder() + "/arguments.txt";
    // The script writes its arguments one per line to a ".part" file, then renames it, so the
    // reader never sees a half-written file.
    platform::testing::WriteBytes(script, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + output +
                                              ".part\"\n"
                                              "mv \"" +
                                              output + ".part\" \"" + output + "\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0700), 0);
    ASSERT_TRUE(infra::SetSetting("/LAUNCHEXE", script + " --path=%Path \"--url=%URL\""));

    EXPECT_EQ(SccRunScc(Context(), IdeWindow(), 0, nullptr), SCC_OK);

    std::string written;
    // The program runs without being waited for, so the output is polled every 25 ms, up to 400
    // times (about 10 seconds).
    for (int i = 0; i < 400 && written.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        written = platform::testing::ReadBytes(output);
    }
    // The folder's URL is not known yet: it stands in empty.
    EXPECT_EQ(written, "--path=" + project + "\n--url=\n");
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace harbrook::exports::testing
