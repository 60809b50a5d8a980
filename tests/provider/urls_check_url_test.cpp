// Whether a repository URL exists, with the process-wide memory of what the
// repository listed: the memory is shown by stopping the server.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "provider/last_error.h"
#include "urls_repository_fixture.h"

namespace harbrook::provider::testing {
namespace {

class CheckUrl : public RepositoryTest {
  protected:
    static size_t ConnectionLines() {
        const auto texts = TextOutTexts();
        return static_cast<size_t>(std::count_if(texts.begin(), texts.end(), [](const auto& text) {
            return text.rfind("Checking connection to SVNURL :", 0) == 0;
        }));
    }

    static bool Check(CSccProvider& provider, const std::string& url, std::string* canonical) {
        return Modal(provider, [&] { return provider.CheckURL(url, canonical); });
    }
};

TEST_F(CheckUrl, TheRepositorysSpellingIsReturnedAndRemembered) {
    SvnServe& server = StartServer();
    const ProviderPtr provider = MakeProvider();
    ConnectTextOut(*provider);
    std::string canonical;
    EXPECT_TRUE(Check(*provider, "  " + ServerUrl("project") + "/ ", &canonical));
    EXPECT_EQ(canonical, ServerUrl("Project"));
    EXPECT_EQ(ConnectionLines(), 1u);
    EXPECT_EQ(TextOutTexts().back(),
              "Checking connection to SVNURL :" + ServerUrl("project") + "/");

    server.Stop();
    canonical.clear();
    EXPECT_TRUE(Check(*provider, ServerUrl("PROJECT"), &canonical));
    EXPECT_EQ(canonical, ServerUrl("Project"));
    // Everything the folder listed is known, in any provider of the process.
    const ProviderPtr other = MakeProvider();
    EXPECT_TRUE(Check(*other, ServerUrl("other"), &canonical));
    EXPECT_EQ(canonical, ServerUrl("Other"));
    EXPECT_TRUE(Check(*other, ServerUrl("my folder \xC3\xA4"), nullptr));
    // A "/" at the end names the same folder.
    canonical.clear();
    EXPECT_TRUE(Check(*other, ServerUrl("other/"), &canonical));
    EXPECT_EQ(canonical, ServerUrl("Other"));
    EXPECT_EQ(ConnectionLines(), 1u);

    // A forgotten name is asked for again, and the server is gone. It is
    // forgotten in whatever spelling it was typed.
    provider->ForgetURL(" " + ServerUrl("Project") + "/ ");
    EXPECT_FALSE(Check(*provider, ServerUrl("Project"), &canonical));
    EXPECT_EQ(ConnectionLines(), 2u);
    EXPECT_NE(LastErrorText(), "");
    EXPECT_NE(LastErrorText(), "Module is not known on server.");
    EXPECT_TRUE(Check(*provider, ServerUrl("Other"), nullptr));  // still known
}

TEST_F(CheckUrl, TheMemoryGoesWithTheLastProvider) {
    SvnServe& server = StartServer();
    {
        const ProviderPtr provider = MakeProvider();
        ASSERT_TRUE(provider->CheckURL(ServerUrl("Project"), nullptr));
    }
    server.Stop();
    const ProviderPtr provider = MakeProvider();
    EXPECT_FALSE(provider->CheckURL(ServerUrl("Project"), nullptr));
}

TEST_F(CheckUrl, ARepositoryRootIsAskedForItself) {
    StartServer();
    const ProviderPtr provider = MakeProvider();
    std::string canonical;
    // svn://127.0.0.1:<port> is no repository: the root cannot be listed from above.
    EXPECT_TRUE(provider->CheckURL(ServerUrl(""), &canonical));
    EXPECT_EQ(canonical, ServerUrl(""));
}

TEST_F(CheckUrl, AMissingModuleIsNotKnown) {
    StartServer();
    const ProviderPtr provider = MakeProvider();
    SetLastErrorText("");
    EXPECT_FALSE(provider->CheckURL(ServerUrl("Missing"), nullptr));
    EXPECT_EQ(LastErrorText(), "Module is not known on server.");
}

}  // namespace
}  // namespace harbrook::provider::testing
