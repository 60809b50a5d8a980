// The log message of a commit: when the user is asked, what is remembered
// for the burst, and the bug-tracker line of the repository's rules. The
// provider's module creation commits through svnserve, and `svn log --xml`
// shows what reached the repository.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "component/svnserve_fixture.h"
#include "infra/path_parts.h"
#include "infra/setting_names.h"
#include "infra/settings.h"
#include "platform/tick.h"
#include "provider/commit_message_asker.h"
#include "provider/login_dialog.h"
#include "provider_fixture.h"
#include "ui/user_action.h"

namespace harbrook::provider::testing {
namespace {

using component::testing::kAlice;
using component::testing::kAlicePassword;
using component::testing::RunProgram;
using component::testing::SvnAs;
using component::testing::SvnServe;
using component::testing::WriteFile;

// What the stand-in for the dialog saw and answers: a user who types
// `typed` (and `issue`) and presses OK, or closes the window.
struct UserAtTheDialog {
    std::vector<CommitMessageRequest> shown;
    std::string typed;
    std::string issue;
    bool pressesOk = true;
};

UserAtTheDialog& User() {
    static UserAtTheDialog user;
    return user;
}

void AnswerAsTheUser(CSccProvider&, CommitMessageRequest& request) {
    User().shown.push_back(request);
    if (User().pressesOk) {
        request.message = User().typed;
        request.issueNumber = User().issue;
    }
}

// Repository "repo": Project/a.txt, Other/b.txt, checked out whole as the
// working copy "wc" (so the project's parent is in the same working copy).
// Repository "repo2", served beside it: Project/c.txt.
class PrepareCommitMessageTest : public ProviderTest {
  protected:
    void SetUp() override {
        ProviderTest::SetUp();
        setenv("LC_ALL", "C.UTF-8", 1);
        for (const char* name : {"repo", "repo2"}) {
            const auto made = RunProgram({"svnadmin", "create", Folder() + "/" + name});
            ASSERT_EQ(made.exitCode, 0) << made.err;
        }
        const std::string import = Folder() + "/import";
        ASSERT_TRUE(infra::PathParts(import + "/Project").CreateFolders());
        ASSERT_TRUE(infra::PathParts(import + "/Other").CreateFolders());
        WriteFile(import + "/Project/a.txt", "a\n");
        WriteFile(import + "/Other/b.txt", "b\n");
        component::testing::Svn(
            {"import", "-q", "-m", "initial", import, "file://" + Folder() + "/repo"});
        const std::string import2 = Folder() + "/import2";
        ASSERT_TRUE(infra::PathParts(import2 + "/Project").CreateFolders());
        WriteFile(import2 + "/Project/c.txt", "c\n");
        component::testing::Svn(
            {"import", "-q", "-m", "initial", import2, "file://" + Folder() + "/repo2"});

        server_ = std::make_unique<SvnServe>(Folder(), Folder() + "/repo");
        for (const char* file : {"svnserve.conf", "passwd"}) {
            const auto copied = RunProgram(
                {"cp", Folder() + "/repo/conf/" + file, Folder() + "/repo2/conf/" + file});
            ASSERT_EQ(copied.exitCode, 0) << copied.err;
        }
        ASSERT_TRUE(server_->Start());
        Alice({"checkout", "-q", server_->Url("repo"), WorkingCopy()});

        Host().OnDialog(
            ui::DialogMatch{kLoginDialogId, {}},
            {ui::UserAction::Type(kLoginPassword, kAlicePassword), ui::UserAction::Ok()}, true);
        User() = {};
        SetCommitMessageAsker(&AnswerAsTheUser);
        provider_ = MakeProvider();
        provider_->SetUserName(kAlice);
        OpenProject(WorkingCopy() + "/Project", server_->Url("repo/Project"));
    }

    void TearDown() override {
        SetCommitMessageAsker(nullptr);
        provider_.Reset();
        server_.reset();
        ProviderTest::TearDown();
    }

    CSccProvider& Provider() { return *provider_; }
    std::string WorkingCopy() const { return Folder() + "/wc"; }
    std::string Url(const std::string& below) const { return server_->Url(below); }

    void OpenProject(const std::string& folder, const std::string& url) {
        projectUrl_ = url;
        provider_->SetProject(&folder, url);
    }

    static std::string Alice(std::vector<std::string> arguments) {
        return SvnAs(kAlice, kAlicePassword, std::move(arguments));
    }

    // Sets a property of a working-copy folder, its value read from a file
    // so that line ends stay as given, and commits it.
    void SetFolderProperty(const std::string& folder, const std::string& name,
                           const std::string& value) {
        const std::string file = Folder() + "/property-value";
        WriteFile(file, value);
        // A folder's properties are committed only from its newest revision.
        Alice({"update", "-q", WorkingCopy()});
        Alice({"propset", "-q", name, "-F", file, folder});
        Alice({"commit", "-q", "-m", "rules", folder});
    }

    using Operation = OperationScope;

    void EndBurst() { EndBurstOf(projectUrl_); }

    // Creates a module below Other in an operation of its own; the log
    // message of the revision it made.
    std::string CreateModuleMessage(const std::string& name) {
        {
            const Operation operation(Provider());
            EXPECT_TRUE(Provider().CreateModule(Url("repo/Other"), name)) << LastErrorText();
        }
        return LogMessage(Url("repo/Other/" + name));
    }

    // The message of the last revision that changed `url`, from `svn log --xml`.
    static std::string LogMessage(const std::string& url) {
        const std::string xml = Alice({"log", "--xml", "-l", "1", url});
        const size_t start = xml.find("<msg>");
        const size_t end = xml.find("</msg>");
        if (start == std::string::npos || end == std::string::npos) return {};
        return Unescape(xml.substr(start + 5, end - start - 5));
    }

    static std::string Unescape(std::string text) {
        const std::pair<const char*, const char*> escapes[] = {
            {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
        for (const auto& [escaped, plain] : escapes) {
            for (size_t at = text.find(escaped); at != std::string::npos;
                 at = text.find(escaped, at + 1)) {
                text.replace(at, std::char_traits<char>::length(escaped), plain);
            }
        }
        return text;
    }

    static void SetAskMode(const char* mode) {
        ASSERT_TRUE(infra::SetSetting(infra::settings::kAskMessage.name, mode));
    }

    std::string Prepared(std::string message) {
        Provider().PrepareCommitMessage(message);
        return message;
    }

  private:
    std::unique_ptr<SvnServe> server_;
    ProviderPtr provider_;
    std::string projectUrl_;
};

TEST_F(PrepareCommitMessageTest, AskModeZeroWithoutRulesCommitsTheCallersMessageAsItIs) {
    SetAskMode("0");
    EXPECT_EQ(CreateModuleMessage("m1"), "");
    {
        const Operation operation(Provider());
        EXPECT_EQ(Prepared("given"), "given");
    }
    EXPECT_TRUE(User().shown.empty());
}

TEST_F(PrepareCommitMessageTest, AskModeOneAsksForAnEmptyMessageOncePerBurst) {
    User().typed = "first";
    EXPECT_EQ(CreateModuleMessage("m1"), "first");
    ASSERT_EQ(User().shown.size(), 1u);
    EXPECT_EQ(User().shown[0].message, "");
    EXPECT_FALSE(User().shown[0].bugTrackerOn);

    // The same burst: the typed message serves again, and a caller's own
    // message needs nobody.
    EXPECT_EQ(CreateModuleMessage("m2"), "first");
    {
        const Operation operation(Provider());
        EXPECT_EQ(Prepared("given"), "given");
    }
    EXPECT_EQ(User().shown.size(), 1u);

    EndBurst();
    User().typed = "second";
    EXPECT_EQ(CreateModuleMessage("m3"), "second");
    EXPECT_EQ(User().shown.size(), 2u);

    // Closed without OK, the dialog leaves the text it was opened with.
    EndBurst();
    User().pressesOk = false;
    EXPECT_EQ(CreateModuleMessage("m4"), "");
    EXPECT_EQ(User().shown.size(), 3u);
}

TEST_F(PrepareCommitMessageTest, AskModeTwoAlwaysAsksPrefilled) {
    SetAskMode("2");
    // Outside an operation there is no burst to remember in, and nobody is asked.
    EXPECT_EQ(Prepared(""), "");
    EXPECT_TRUE(User().shown.empty());

    const Operation operation(Provider());
    User().typed = "edited";
    EXPECT_EQ(Prepared("given"), "edited");
    ASSERT_EQ(User().shown.size(), 1u);
    EXPECT_EQ(User().shown.back().message, "given");

    // A caller's message is not remembered; one typed for an empty one is.
    User().typed = "typed";
    EXPECT_EQ(Prepared(""), "typed");
    EXPECT_EQ(User().shown.back().message, "");
    User().pressesOk = false;
    EXPECT_EQ(Prepared(""), "typed");
    EXPECT_EQ(User().shown.back().message, "typed");
    EXPECT_EQ(User().shown.size(), 3u);
}

TEST_F(PrepareCommitMessageTest, RulesOnTheProjectsParentAddTheirLine) {
    SetAskMode("0");  // the rules ask all the same
    SetFolderProperty(WorkingCopy(), "bugtraq:message", "Issue: %BUGID%");
    SetFolderProperty(WorkingCopy(), "bugtraq:label", "Ticket:");
    User().typed = "fix\r\nmore";
    User().issue = "12,34";
    EXPECT_EQ(CreateModuleMessage("m1"), "fixmore\nIssue: 12,34\n");
    ASSERT_EQ(User().shown.size(), 1u);
    EXPECT_TRUE(User().shown[0].bugTrackerOn);
    EXPECT_EQ(User().shown[0].label, "Ticket:");
    EXPECT_TRUE(User().shown[0].numberOnly);
    EXPECT_FALSE(User().shown[0].warnIfNoIssue);

    // A value written with a line end still says "false".
    SetFolderProperty(WorkingCopy(), "bugtraq:append", "false\r\n");
    EndBurst();
    EXPECT_EQ(CreateModuleMessage("m2"), "Issue: 12,34\nfixmore");

    // A caller's message needs no dialog; the line comes without a number.
    {
        const Operation operation(Provider());
        EXPECT_EQ(Prepared("given"), "Issue: \ngiven");
    }
    EXPECT_EQ(User().shown.size(), 2u);
}

TEST_F(PrepareCommitMessageTest, WarnIfNoIssueAlwaysAsksWithTheRulesExpressions) {
    SetFolderProperty(WorkingCopy() + "/Project", "bugtraq:message", "Bug %BUGID%");
    SetFolderProperty(WorkingCopy(), "bugtraq:message", "Parent %BUGID%");
    SetFolderProperty(WorkingCopy() + "/Project", "bugtraq:warnifnoissue", "yes\n");
    SetFolderProperty(WorkingCopy() + "/Project", "bugtraq:logregex",
                      "[Bb]ugs? ([0-9]+(, [0-9]+)*)\r\n  ([0-9]+)\r\n");
    const Operation operation(Provider());
    User().typed = "done";
    User().issue = "7";
    EXPECT_EQ(Prepared("given"), "done\nBug 7\n");
    ASSERT_EQ(User().shown.size(), 1u);
    const CommitMessageRequest& shown = User().shown[0];
    EXPECT_EQ(shown.message, "given");
    EXPECT_TRUE(shown.warnIfNoIssue);
    EXPECT_EQ(shown.firstExpression, "[Bb]ugs? ([0-9]+(, [0-9]+)*)");
    EXPECT_EQ(shown.secondExpression, "([0-9]+)");
}

TEST_F(PrepareCommitMessageTest, AParentInAnotherRepositoryStopsTheWalk) {
    SetAskMode("0");
    SetFolderProperty(WorkingCopy(), "bugtraq:message", "Issue: %BUGID%");
    // "repo2" begins with "repo": only whole components make a URL lie below another.
    const std::string nested = WorkingCopy() + "/Nested";
    Alice({"checkout", "-q", Url("repo2/Project"), nested});
    OpenProject(nested, Url("repo2/Project"));
    const Operation operation(Provider());
    EXPECT_EQ(Prepared("given"), "given");
    EXPECT_TRUE(User().shown.empty());
}

}  // namespace
}  // namespace harbrook::provider::testing
