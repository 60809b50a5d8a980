// New repositories on the local disk: only file URLs, never over an existing
// one, the back end chosen by the user (file system in test mode).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "component/svn_sandbox.h"
#include "infra/path_parts.h"
#include "infra/test_mode.h"
#include "provider/last_error.h"
#include "provider_fixture.h"
#include "ui/command_ids.h"
#include "ui/message_box.h"
#include "ui/scripted_host.h"

namespace harbrook::provider::testing {
namespace {

using component::testing::Exists;
using component::testing::ReadBytes;
using component::testing::RunProgram;
using component::testing::WriteFile;

class RepositoryCreation : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        // Each test gets a provider without a project. TearDown releases it before the base
        // fixture's teardown runs.
        provider_ = MakeProvider();
    }
    void TearDown() override {
        provider_.Reset();
        ProviderTest::TearDown();
    }

    CSccProvider& Provider() { return *provider_; }

    // The number of message boxes the scripted host has recorded so far.
    size_t BoxesShown() { return Boxes().size(); }

  private:
    ProviderPtr provider_;
};

TEST_F(RepositoryCreation, OnlyALocalFileUrlIsAccepted) {
    struct Case {
        std::string url;
        const char* text;
    };
    // Other schemes are refused with a fixed text. File URLs with a host, or under a plain file,
    // fail when the folder cannot be made. No case may make a "host" folder, either in the test
    // folder or the current one, and no box is shown.
    for (const Case& c : {
             Case{"svn://host/repo", "Repositories can be created  only using \"file:\" protocol."},
             Case{"http://host/repo",
                  "Repositories can be created  only using \"file:\" protocol."},
             // A server's share names no local folder here.
             Case{"file://host/share/repo", "Cannot create directory:"},
             Case{"file://" + Folder() + "/plain/repo", "Cannot create directory:"},
         }) {
        SCOPED_TRACE(c.url);
        // "plain" is a file, so no repository folder can be made below it.
        WriteFile(Folder() + "/plain", "a file\n");
        EXPECT_FALSE(Provider().CreateRepository(c.url));
        EXPECT_EQ(LastErrorText(), c.text);
    }
    EXPECT_FALSE(Exists(Folder() + "/host"));
    EXPECT_FALSE(Exists("host"));
    EXPECT_EQ(BoxesShown(), 0u);
}

TEST_F(RepositoryCreation, AnExistingRepositoryIsLeftAloneWithoutAQuestion) {
    const std::string repo = Folder() + "/repo";
    ASSERT_EQ(RunProgram({"svnadmin", "create", repo}).exitCode, 0);
    // The repository's uuid is read before the call and compared after it, showing the provider
    // neither recreated nor changed the repository.
    const std::string uuid = ReadBytes(repo + "/db/uuid");
    EXPECT_FALSE(Provider().CreateRepository("file://" + repo));
    EXPECT_EQ(LastErrorText(), "Local repository already exists");
    EXPECT_EQ(BoxesShown(), 0u);
    EXPECT_EQ(ReadBytes(repo + "/db/uuid"), uuid);
}

TEST_F(RepositoryCreation, TestModeMakesAFileSystemRepositoryWithoutAsking) {
    // In test mode no question is asked, and the file-system back end is used.
    infra::SetTestMode();
    // A plain local path is a file URL too; missing parents are made.
    const std::string repo = Folder() + "/deep/er/repo";
    ASSERT_TRUE(Provider().CreateRepository(repo)) << LastErrorText();
    EXPECT_EQ(ReadBytes(repo + "/db/fs-type"), "fsfs\n");
    EXPECT_EQ(BoxesShown(), 0u);
    // `svn info` succeeding over the file URL shows the result is a working repository.
    const auto info = RunProgram({"svn", "--non-interactive", "info", "file://" + repo});
    EXPECT_EQ(info.exitCode, 0) << info.err;
}

// The URL reaches the folder with its escapes decoded: a folder named with
// the escape itself would be one the URL never reaches.
TEST_F(RepositoryCreation, EscapesInTheUrlNameTheFolderTheUrlReaches) {
    infra::SetTestMode();
    // "%20" in the URL must decode to a space in the folder's name.
    const std::string url = "file://" + Folder() + "/my%20repo";
    ASSERT_TRUE(Provider().CreateRepository(url)) << LastErrorText();
    EXPECT_TRUE(Exists(Folder() + "/my repo/format"));
    EXPECT_FALSE(Exists(Folder() + "/my%20repo"));
    const auto info = RunProgram({"svn", "--non-interactive", "info", url});
    EXPECT_EQ(info.exitCode, 0) << info.err;
}

TEST_F(RepositoryCreation, TheUserChoosesTheBackEndOrCancels) {
    struct Case {
        int button;
        const char* kind;  // null: nothing made
    };
    int made = 0;
    // The question is answered cancel, then no, then yes. Cancel makes nothing, no makes fsfs, and
    // yes makes bdb. Each call uses a fresh folder (repo1, repo2, repo3), so no case meets an
    // existing repository.
    for (const Case& c :
         {Case{ui::IDCANCEL, nullptr}, Case{ui::IDNO, "fsfs"}, Case{ui::IDYES, "bdb"}}) {
        SCOPED_TRACE(c.button);
        Host().AnswerBox("Question", c.button);
        const std::string repo = Folder() + "/repo" + std::to_string(++made);
        // Set beforehand so the cancel case shows the provider wrote its own text rather than
        // leaving an earlier one.
        SetLastErrorText("unchanged");
        const bool created = Provider().CreateRepository("file://" + repo);
        ASSERT_EQ(created, c.kind != nullptr) << LastErrorText();
        if (c.kind != nullptr) {
            EXPECT_EQ(ReadBytes(repo + "/db/fs-type"), std::string(c.kind) + "\n");
        } else {
            // Not an earlier operation's text: the caller shows this one.
            EXPECT_EQ(LastErrorText(), "Operation canceled by user");
            EXPECT_FALSE(Exists(repo + "/format"));
        }
    }
    const auto boxes = Boxes();
    // One box per call, three in all; the first box's caption, flags and wording are checked.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Question");
    EXPECT_EQ(boxes[0].flags, ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
    EXPECT_NE(boxes[0].text.find("YES - to create BDB (database) repository"), std::string::npos);
}

TEST_F(RepositoryCreation, AFailureOfTheAdministrationComponentIsReportedButNotLogged) {
    infra::SetTestMode();
    // A folder named "format" is no repository, and stands in the way of one.
    const std::string repo = Folder() + "/busy";
    // A folder where the administration component expects its "format" file makes creation fail.
    ASSERT_TRUE(infra::PathParts(repo + "/format").CreateFolders());
    const DebugLogTail log;
    EXPECT_FALSE(Provider().CreateRepository("file://" + repo));
    // An rfind at position 0 tests the prefix. The text spans lines, yet no line of the debug log
    // tail may carry the component's error.
    EXPECT_EQ(LastErrorText().rfind("COM.SVNAdmin.Error, HRESULT=0x", 0), 0u) << LastErrorText();
    EXPECT_NE(LastErrorText().find("\r\n"), std::string::npos);
    const auto lines = log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("COM.SVNAdmin.Error") != std::string::npos;
                            }),
              0);
}

}  // namespace
}  // namespace harbrook::provider::testing
