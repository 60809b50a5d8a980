// Opening a project selects its authentication context: a stored cookie is
// reused, one the client does not know is replaced by a new context.

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider_fixture.h"

namespace harbrook::provider::testing {
namespace {

const std::string kUrl = "file:///srv/repo/project";

class SetupAuth : public ProviderTest {
  protected:
    // Opens the project as SccOpenProject does: inside a modal phase, with
    // the IDE's text-out callback connected.
    void Open(CSccProvider& provider, const std::string& path, const std::string& url = kUrl) {
        ConnectTextOut(provider);
        provider.BeginModal();
        provider.SetUserName("alice");
        provider.SetProject(&path, url);
        provider.EndModal();
    }

    // Whether the component still has the context: a client of its own
    // selects it and lets it go at once.
    static bool ContextExists(int32_t cookie) {
        const auto client = platform::CreateComponent<platform::IUnknown>(client::kSvnClientClass)
                                .As<client::ISvnClient>();
        EXPECT_TRUE(client);
        try {
            return client && client->UseAuth(cookie) == cookie;
        } catch (const platform::ComError&) {
            return false;
        }
    }

    static bool Wrote(const std::string& text) {
        const auto texts = TextOutTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(SetupAuth, TheFirstOpenMakesAContextAndKeepsItsCookie) {
    const ProviderPtr provider = MakeProvider();
    Open(*provider, Folder() + "/wc");
    EXPECT_GT(SessionCookie(kUrl), 0);
    EXPECT_TRUE(Wrote("Open project: " + Folder() + "/wc"));
    EXPECT_TRUE(Wrote("Authenticating with default user - alice"));
}

TEST_F(SetupAuth, AnUnknownStoredCookieIsReplacedByANewContext) {
    const ProviderPtr provider = MakeProvider();
    Open(*provider, Folder() + "/wc");
    const int32_t unknown = SessionCookie(kUrl) + 1000;
    {
        const std::lock_guard guard(ProviderLock());
        FindSession(kUrl)->authCookie = unknown;
    }
    TextOut().clear();
    DebugLogTail log;
    Open(*provider, Folder() + "/wc");

    const int32_t renewed = SessionCookie(kUrl);
    EXPECT_GT(renewed, 0);
    EXPECT_NE(renewed, unknown);
    EXPECT_TRUE(Wrote("Authenticating with default user - alice"));
    const auto lines = log.Lines();
    const auto at = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) - lines.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(lines.size());
    ASSERT_LT(at("SetupAuth: for Cookie : " + std::to_string(unknown)), end);
    ASSERT_LT(at("SetupAuth: for NULL"), end);
    ASSERT_LT(at("SetupAuth: return 'OK'"), end);
    EXPECT_LT(at("SetupAuth: for Cookie : " + std::to_string(unknown)), at("SetupAuth: for NULL"));
    EXPECT_LT(at("SetupAuth: for NULL"), at("SetupAuth: return 'OK'"));
}

TEST_F(SetupAuth, TwoProvidersOnOneUrlShareTheCookie) {
    const ProviderPtr first = MakeProvider();
    Open(*first, Folder() + "/one");
    const int32_t cookie = SessionCookie(kUrl);
    TextOut().clear();

    const ProviderPtr second = MakeProvider();
    Open(*second, Folder() + "/two");
    EXPECT_EQ(SessionCookie(kUrl), cookie);
    EXPECT_TRUE(Wrote("Open project: " + Folder() + "/two"));
    EXPECT_FALSE(Wrote("Authenticating with default user - alice"));  // nothing new was made
}

// A password typed for a project serves every later open while the process
// has the project's record; once neither a record nor a client uses its
// context, the context goes.
TEST_F(SetupAuth, ARecordKeepsItsContextUntilTheRecordGoes) {
    ProviderPtr provider = MakeProvider();
    Open(*provider, Folder() + "/one");
    const int32_t first = SessionCookie(kUrl);
    const std::string otherUrl = "file:///srv/repo/other";
    Open(*provider, Folder() + "/two", otherUrl);
    const int32_t second = SessionCookie(otherUrl);
    ASSERT_NE(first, second);
    // The provider's client has moved on: the record alone keeps the first.
    EXPECT_TRUE(ContextExists(first));

    // As the test export does: the records go, the client keeps its own.
    {
        const std::lock_guard guard(ProviderLock());
        infra::ClearProcessTables();
    }
    EXPECT_FALSE(ContextExists(first));
    EXPECT_TRUE(ContextExists(second));

    Open(*provider, Folder() + "/one");
    const int32_t renewed = SessionCookie(kUrl);
    provider = ProviderPtr();  // the last provider: its client and the records go
    EXPECT_FALSE(ContextExists(second));
    EXPECT_FALSE(ContextExists(renewed));
}

TEST_F(SetupAuth, ClosingWritesItsLineAndForgetsTheProject) {
    const ProviderPtr provider = MakeProvider();
    Open(*provider, Folder() + "/wc");
    provider->BeginModal();
    provider->SetProject(nullptr, "");
    provider->EndModal();
    EXPECT_TRUE(Wrote("Closing project: " + Folder() + "/wc"));
    TextOut().clear();
    provider->BeginModal();
    provider->SetProject(nullptr, "");  // nothing open: nothing to say
    provider->EndModal();
    EXPECT_FALSE(Wrote("Closing project: "));
    EXPECT_EQ(SessionCount(), 1u);  // the record stays for the next open
}

}  // namespace
}  // namespace harbrook::provider::testing
