// Making providers: with the real component, without it, and what a provider
// whose client could not be made still does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "provider/checker_hooks.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

// Uses the shared fixture unchanged; the component path comes from its SetUp.
class ProviderCreation : public ProviderTest {};

TEST_F(ProviderCreation, AProviderWithTheComponentHasAWorkingClient) {
    SetLastErrorText("");
    const ProviderPtr provider = MakeProvider();
    ASSERT_TRUE(provider);
    EXPECT_EQ(LastErrorText(), "");
    EXPECT_TRUE(provider->SetUserName("alice"));  // a client call that succeeds
    // The live count includes only this provider, so each test starts with none alive.
    EXPECT_EQ(LiveProviderCount(), 1);

    // Made before the second provider, so Lines returns only what was logged after its marker,
    // including that construction.
    DebugLogTail log;
    const ProviderPtr second = MakeProvider();
    EXPECT_EQ(LiveProviderCount(), 2);
    const auto lines = log.Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CNodreyCvs: Object constructed"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "CSccOut: Constructor begin"), lines.end());
}

TEST_F(ProviderCreation, AMissingComponentLeavesAProviderWhoseClientCallsFail) {
    // Overrides the component path the fixture set, pointing at a library that does not exist.
    setenv("HARBROOK_COMPONENT", (Folder() + "/missing/libharbrook-svn.so").c_str(), 1);
    const ProviderPtr provider = MakeProvider();
    ASSERT_TRUE(provider);
    // The provider is still made; only its client is missing, and the error text says so.
    EXPECT_EQ(LastErrorText(), "Cannot create SVNClient");

    // Client calls fail through the error convention, with the null pointer's code.
    EXPECT_FALSE(provider->SetUserName("alice"));
    EXPECT_EQ(LastErrorText(), "COM.SvnClient.Error, HRESULT=0x80004003\r\nInvalid pointer");

    // Everything that needs no client works: a project opens (its
    // authentication fails) and keeps its per-project values.
    const std::string path = Folder() + "/wc";
    provider->SetProject(&path, "file:///srv/repo");
    EXPECT_EQ(SessionCount(), 1u);
    // FindSession returning null would give -1, so 0 means a session exists with a cookie of 0.
    EXPECT_EQ(SessionCookie("file:///srv/repo"), 0);
    EXPECT_TRUE(provider->BeginOperation());
    EXPECT_TRUE(provider->SetProjectValue("SCC/OFFLINECHECKED", {"Y"}));
    std::vector<std::string> values;
    EXPECT_TRUE(provider->GetProjectValue("SCC/OFFLINECHECKED", values));
    EXPECT_EQ(values, std::vector<std::string>{"Y"});
    EXPECT_TRUE(provider->EndOperation());
    std::string user;
    provider->GetUserName(user);
    // The user name is kept by the provider even though SetUserName reported failure above.
    EXPECT_EQ(user, "alice");
}

TEST_F(ProviderCreation, TheFactoriesRefuseWhatTheyCannotServe) {
    // A null out-pointer is refused.
    EXPECT_FALSE(CreateProviderForIde(nullptr, 0));
    // Starts non-null so the check below shows that a refusal writes null to the out-pointer.
    CSccProvider* made = reinterpret_cast<CSccProvider*>(0x1);
    EXPECT_FALSE(CreateProviderWithOutput(&made, nullptr));
    EXPECT_EQ(made, nullptr);
    // Neither refused call leaves a provider alive.
    EXPECT_EQ(LiveProviderCount(), 0);
}

TEST_F(ProviderCreation, AMonitoringProviderSharesItsCreatorsSink) {
    const ProviderPtr creator = MakeProvider();
    infra::ISccOut* sink = nullptr;
    ASSERT_TRUE(creator->GetOutput(&sink));
    // Adopts the reference GetOutput handed out, so it is released at the end of the test.
    const auto heldSink = infra::RefPtr<infra::ISccOut>::Adopt(sink);

    CSccProvider* raw = nullptr;
    ASSERT_TRUE(CreateProviderWithOutput(&raw, sink));
    const ProviderPtr monitor = ProviderPtr::Adopt(raw);
    infra::ISccOut* shared = nullptr;
    ASSERT_TRUE(monitor->GetOutput(&shared));
    EXPECT_EQ(shared, sink);
    // Balances the reference this GetOutput handed out.
    shared->Release();
    // Starts at 1 so the check shows that GetParentWindow wrote 0.
    ui::Hwnd parent = 1;
    monitor->GetParentWindow(parent);
    EXPECT_EQ(parent, 0u);
    // A null out-pointer makes GetOutput fail.
    EXPECT_FALSE(monitor->GetOutput(nullptr));
}

TEST_F(ProviderCreation, TheProviderIsNoOutputSink) {
    const ProviderPtr provider = MakeProvider();
    // QueryFeature for the sink feature fails: the provider does not act as a sink itself.
    EXPECT_FALSE(provider->QueryFeature(infra::kSccOutFeature, nullptr));
}

TEST_F(ProviderCreation, SettingsGoToTheUsersHive) {
    const ProviderPtr provider = MakeProvider();
    EXPECT_TRUE(provider->SetSetting("/SVN/ASKMESSAGE", "0"));
    std::string value = "1";
    // A second, new provider reads what the first wrote. The value starts at "1" so a read that
    // writes nothing fails.
    EXPECT_TRUE(MakeProvider()->GetSetting("/SVN/ASKMESSAGE", value));
    EXPECT_EQ(value, "0");
    // The list keeps its order and both entries through the write and the read.
    EXPECT_TRUE(provider->SetSettingList("/KNOWNROOTS", {"svn://a", "svn://b"}));
    std::vector<std::string> roots;
    EXPECT_TRUE(provider->GetSettingList("/KNOWNROOTS", roots));
    EXPECT_EQ(roots, (std::vector<std::string>{"svn://a", "svn://b"}));
}

}  // namespace
}  // namespace harbrook::provider::testing
