// Whether the project's repository answers, asked against svnserve stopped
// and started again: the real check, the answer remembered inside an
// operation, and the cases that always ask for real.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "infra/test_mode.h"
#include "provider/session_table.h"
#include "urls_repository_fixture.h"

namespace harbrook::provider::testing {
namespace {

class OnlineProjects : public RepositoryTest {
  protected:
    // A provider with the project open on the served repository.
    ProviderPtr OpenProject() {
        ProviderPtr provider = MakeProvider();
        const std::string wc = WorkingCopy();
        provider->SetProject(&wc, ProjectUrl());
        return provider;
    }
    std::string ProjectUrl() const { return ServerUrl("Project"); }

    struct Flags {
        bool online;
        bool checked;
    };
    static Flags FlagsOf(const std::string& url) {
        const std::lock_guard guard(ProviderLock());
        const CProjectSession* session = FindSession(url);
        EXPECT_NE(session, nullptr) << url;
        return session != nullptr ? Flags{session->online, session->checked} : Flags{};
    }
};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST_F(OnlineProjects, ForcedChecksFollowTheServerAndTheOperationRemembersTheAnswer) {
    SvnServe& server = StartServer();
    const ProviderPtr provider = OpenProject();
    provider->BeginOperation();
    EXPECT_TRUE(provider->IsProjectsOnline(true, ""));

    server.Stop();
    DebugLogTail log;
    EXPECT_FALSE(provider->IsProjectsOnline(true, ""));
    const std::string reason = LastErrorText();
    EXPECT_NE(reason.find("127.0.0.1"), std::string::npos) << reason;
    auto lines = log.Lines();
    EXPECT_TRUE(Contains(lines, "IsProjectsOnline: ForceRealCheck = 1, Root = "));
    EXPECT_TRUE(Contains(lines, "IsProjectsOnline: using SVNROOT = " + ProjectUrl()));
    EXPECT_TRUE(Contains(lines, "IsRootOnline: Root = " + ProjectUrl()));
    EXPECT_TRUE(Contains(lines, "IsRootOnline: URL <" + ProjectUrl() + "> = No Valid"));
    EXPECT_TRUE(Contains(lines, "IsProjectsOnline: real check performed, Result = 0"));
    // The client's description may run over several lines of the log.
    const std::string firstLine = reason.substr(0, reason.find('\n'));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.rfind("IsRootOnline: Error >>> ", 0) == 0 &&
               line.find("(" + firstLine) != std::string::npos;
    }));

    // Inside the operation the answer comes from the record: no probe.
    DebugLogTail cached;
    EXPECT_FALSE(provider->IsProjectsOnline(false, ""));
    EXPECT_EQ(LastErrorText(), "Invalid or offline SVNURL");
    lines = cached.Lines();
    EXPECT_TRUE(Contains(lines, "IsProjectsOnline: using session cache, Result = 0"));
    EXPECT_FALSE(Contains(lines, "IsRootOnline: Root = " + ProjectUrl()));

    ASSERT_TRUE(server.Restart());
    EXPECT_FALSE(provider->IsProjectsOnline(false, ""));  // still the remembered answer
    EXPECT_TRUE(provider->IsProjectsOnline(true, ""));
    EXPECT_TRUE(provider->IsProjectsOnline(false, ""));
    provider->EndOperation();
}

TEST_F(OnlineProjects, OutsideAnOperationEveryQuestionIsARealCheckThatLeavesNoAnswer) {
    SvnServe& server = StartServer();
    const ProviderPtr provider = OpenProject();
    server.Stop();
    EXPECT_FALSE(provider->IsProjectsOnline(false, ""));
    EXPECT_NE(LastErrorText(), "Invalid or offline SVNURL");
    EXPECT_TRUE(FlagsOf(ProjectUrl()).online);
    EXPECT_FALSE(FlagsOf(ProjectUrl()).checked);

    // The first question inside an operation checks for real and is kept,
    // and the record keeps it for the operations after this one too.
    provider->BeginOperation();
    EXPECT_FALSE(provider->IsProjectsOnline(false, ""));
    provider->EndOperation();
    EXPECT_FALSE(FlagsOf(ProjectUrl()).online);
    EXPECT_TRUE(FlagsOf(ProjectUrl()).checked);
    ASSERT_TRUE(server.Restart());
    provider->BeginOperation();
    EXPECT_FALSE(provider->IsProjectsOnline(false, ""));
    provider->EndOperation();
}

TEST_F(OnlineProjects, RootsWithoutARecordAndProvidersWithoutAProjectAlwaysCheck) {
    SvnServe& server = StartServer();
    const ProviderPtr provider = OpenProject();
    const ProviderPtr other = MakeProvider();
    provider->BeginOperation();
    ASSERT_TRUE(provider->IsProjectsOnline(true, ""));
    server.Stop();
    EXPECT_TRUE(provider->IsProjectsOnline(false, ""));  // remembered
    EXPECT_FALSE(provider->IsProjectsOnline(false, ServerUrl("Other")));
    EXPECT_EQ(SessionCount(), 1u);  // asking makes no record
    provider->EndOperation();

    // Without a project of its own a provider asks about the process's last.
    DebugLogTail log;
    EXPECT_FALSE(other->IsProjectsOnline(false, ""));
    EXPECT_TRUE(Contains(log.Lines(), "IsProjectsOnline: using SVNROOT = " + ProjectUrl()));

    ASSERT_TRUE(server.Restart());
    EXPECT_TRUE(provider->IsProjectsOnline(false, ServerUrl("Other")));
    EXPECT_TRUE(other->IsProjectsOnline(false, ""));
    // A folder the repository lacks does not answer either.
    EXPECT_FALSE(provider->IsProjectsOnline(false, ServerUrl("Missing")));
    EXPECT_NE(LastErrorText().find("Missing"), std::string::npos) << LastErrorText();
}

TEST_F(OnlineProjects, TestModeChecksForRealEvenInsideAnOperation) {
    SvnServe& server = StartServer();
    const ProviderPtr provider = OpenProject();
    infra::SetTestMode();
    provider->BeginOperation();
    EXPECT_TRUE(provider->IsProjectsOnline(false, ""));
    server.Stop();
    EXPECT_FALSE(provider->IsProjectsOnline(false, ""));
    ASSERT_TRUE(server.Restart());
    EXPECT_TRUE(provider->IsProjectsOnline(false, ""));
    provider->EndOperation();
}

TEST_F(OnlineProjects, WithoutAClientTheCheckFailsByTheErrorConvention) {
    setenv("HARBROOK_COMPONENT", (Folder() + "/no-such-component.so").c_str(), 1);
    const ProviderPtr provider = MakeProvider();
    EXPECT_FALSE(provider->IsRootOnline("svn://127.0.0.1:1/repo"));
    EXPECT_EQ(LastErrorText().rfind("COM.SvnClient.Error, HRESULT=0x80004003\r\n", 0), 0u)
        << LastErrorText();
}

}  // namespace
}  // namespace harbrook::provider::testing
