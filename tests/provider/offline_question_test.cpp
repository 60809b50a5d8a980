// The offline question asked by a provider operation itself, on a real
// provider whose repository server goes away: its own step number in the
// log, and the burst's answer kept after a refusal.

#include "provider/offline_question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "infra/test_mode.h"
#include "urls_repository_fixture.h"

namespace harbrook::provider::testing {
namespace {

class OfflineQuestion : public RepositoryTest {};

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool AnyStartsWith(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

TEST_F(OfflineQuestion, AnOperationAsksWithItsOwnStepAndTheRefusalHoldsForTheBurst) {
    // Nobody to ask: an offline project is refused at once.
    infra::SetTestMode();
    SvnServe& server = StartServer();
    const ProviderPtr provider = MakeProvider();
    const std::string wc = WorkingCopy();
    provider->SetProject(&wc, ServerUrl("Project"));
    provider->BeginOperation();

    SCCRTN result = SCC_OK;
    DebugLogTail online;
    EXPECT_TRUE(OfflineCheck(*provider, kOfflineCheckInOperation, result));
    EXPECT_EQ(result, SCC_OK);
    auto lines = online.Lines();
    EXPECT_TRUE(Contains(lines, "SCC_CHECK_ONLINE(1): started..."));
    EXPECT_TRUE(Contains(lines, "SCC_CHECK_ONLINE(1): finished, result = 1"));

    server.Stop();
    EXPECT_FALSE(provider->IsProjectsOnline(true, ""));
    DebugLogTail offline;
    EXPECT_FALSE(OfflineCheck(*provider, kOfflineCheckInOperation, result));
    EXPECT_EQ(result, SCC_E_NONSPECIFICERROR);
    EXPECT_TRUE(Contains(offline.Lines(), "SCC_CHECK_ONLINE(1): finished, result = 0"));
    std::vector<std::string> told;
    EXPECT_TRUE(provider->GetProjectValue("SCC/OFFLINECHECKED", told));
    EXPECT_EQ(told, std::vector<std::string>{"Y"});

    // Asked again within the burst: refused without asking the project.
    result = SCC_OK;
    DebugLogTail again;
    EXPECT_FALSE(OfflineCheck(*provider, kOfflineCheckInOperation, result));
    EXPECT_EQ(result, SCC_E_NONSPECIFICERROR);
    lines = again.Lines();
    EXPECT_TRUE(Contains(lines, "SCC_CHECK_ONLINE(1): finished, result = 0"));
    EXPECT_FALSE(AnyStartsWith(lines, "IsProjectsOnline")) << ::testing::PrintToString(lines);
    provider->EndOperation();
}

}  // namespace
}  // namespace harbrook::provider::testing
