// Whether a login typed once serves again: with "/SVN/NOTUSEAUTHCACHE" on,
// every call that needs a login asks for it, against svnserve with a
// password database.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "infra/setting_names.h"
#include "infra/settings.h"
#include "provider/login_dialog.h"
#include "ui/user_action.h"
#include "urls_repository_fixture.h"

namespace harbrook::provider::testing {
namespace {

using component::testing::kAlice;
using component::testing::kAlicePassword;

// Counts the login dialogs in the host's transcript: only entries of the dialog kind whose
// resource id is the login dialog's. Message boxes and other dialogs are left out.
class LoginCache : public RepositoryTest {
  protected:
    // Login dialogs shown so far.
    size_t LoginDialogs() {
        const auto transcript = Host().Transcript();
        return static_cast<size_t>(
            std::count_if(transcript.begin(), transcript.end(), [](const auto& entry) {
                return entry.kind == ui::TranscriptEntry::Kind::Dialog &&
                       entry.resourceId == kLoginDialogId;
            }));
    }
};

TEST_F(LoginCache, WithTheSwitchOnEveryCallAsks) {
    StartServer(true);
    // Answers the login dialog by typing Alice's password and pressing OK. No user name is typed,
    // so the name set on the provider is the one offered.
    Host().OnDialog(ui::DialogMatch{kLoginDialogId, {}},
                    {ui::UserAction::Type(kLoginPassword, kAlicePassword), ui::UserAction::Ok()},
                    true);
    const std::string project = ServerUrl("Project");
    const std::string wc = WorkingCopy();
    // Each pass sets the switch, then builds a fresh provider, so the setting is in place before
    // the provider exists.
    for (const bool noCache : {false, true}) {
        ASSERT_TRUE(infra::SetSetting(infra::settings::kNotUseAuthCache.name, noCache ? "1" : "0"));
        const ProviderPtr provider = MakeProvider();
        provider->SetUserName(kAlice);
        provider->SetProject(&wc, project);
        // The transcript is not cleared between passes, so the count is taken as a difference.
        const size_t before = LoginDialogs();
        EXPECT_TRUE(provider->IsRootOnline(project));
        EXPECT_TRUE(provider->IsRootOnline(project));
        // Two online checks in a row show one dialog with the switch off, because the second check
        // reuses the login. With the switch on they show two.
        EXPECT_EQ(LoginDialogs() - before, noCache ? 2u : 1u) << "switch on: " << noCache;
    }
}

}  // namespace
}  // namespace harbrook::provider::testing
