// The questions of repository authentication, as a user answers them.

#include "provider/auth_prompt_ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "provider/login_dialog.h"
#include "provider_fixture.h"
#include "ui/command_ids.h"
#include "ui/null_host.h"
#include "ui/user_action.h"
#include "ui/window_handles.h"

namespace harbrook::provider::testing {
namespace {

using ui::UserAction;

// A handle for the IDE's window, given to the prompt object when it is made. The first test
// attaches it as a foreign window before the dialog is shown.
constexpr ui::Hwnd kIdeWindow = 0x7100;

class AuthPrompt : public ProviderTest {
  protected:
    // Made anew for each test, so no answer or state carries over from one test to the next.
    const platform::ComPtr<CAuthPromptUi> ui_ = platform::MakeComObject<CAuthPromptUi>(kIdeWindow);
};

TEST_F(AuthPrompt, TheLoginDialogGivesWhatTheUserTyped) {
    ASSERT_TRUE(ui::AttachForeignWindow(kIdeWindow));
    // Canned answers for the login dialog: type "bob" and a password, tick the save box, then
    // press OK.
    Host().OnDialog(kLoginDialogId, {UserAction::Type(kLoginUser, "bob"),
                                     UserAction::Type(kLoginPassword, "s3cret"),
                                     UserAction::Tick(kLoginSave), UserAction::Ok()});
    // The name offered to the dialog. It is replaced by what the user typed, and the dialog's text
    // is later checked to contain it.
    std::string user = "alice";
    std::string password;
    bool save = false;
    // The realm string carries "Harbour", which must appear in the dialog. The fourth argument
    // allows the login to be saved.
    EXPECT_TRUE(ui_->PromptLogin("<svn://server:3690> Harbour", user, password, true, save));
    EXPECT_EQ(user, "bob");
    EXPECT_EQ(password, "s3cret");
    EXPECT_TRUE(save);

    const auto transcript = Host().Transcript();
    ASSERT_FALSE(transcript.empty());
    // Joins the lines of the first transcript entry's view, one per line, so that a single find
    // searches the whole dialog.
    const std::string shown = [&] {
        std::string all;
        for (const auto& line : transcript.front().view) all += line + "\n";
        return all;
    }();
    EXPECT_NE(shown.find("Harbour"), std::string::npos);
    EXPECT_NE(shown.find("alice"), std::string::npos);  // the offered name
}

TEST_F(AuthPrompt, ALoginThatMayNotBeSavedIsNeverSaved) {
    Host().OnDialog(kLoginDialogId, {UserAction::Type(kLoginPassword, "pw"), UserAction::Ok()});
    std::string user = "alice";
    std::string password;
    // Save starts out true to show that the call clears it when saving is not allowed; merely
    // leaving it alone would not pass.
    bool save = true;
    EXPECT_TRUE(ui_->PromptLogin("realm", user, password, false, save));
    // No user name was typed, so the offered name stays as it was.
    EXPECT_EQ(user, "alice");
    EXPECT_FALSE(save);
}

TEST_F(AuthPrompt, CancellingRefusesTheLogin) {
    Host().OnDialog(kLoginDialogId, {UserAction::Type(kLoginPassword, "pw"), UserAction::Cancel()});
    std::string user = "alice";
    std::string password;
    bool save = false;
    EXPECT_FALSE(ui_->PromptLogin("realm", user, password, true, save));
    // After a cancel the password stays empty, even though "pw" was typed into the dialog.
    EXPECT_EQ(password, "");
}

TEST_F(AuthPrompt, CertificateAnswersMapToTrust) {
    struct Case {
        const char* name;
        bool maySave;
        int button;
        int32_t trust;
    };
    // With saving allowed, Yes trusts always and No trusts once. Without it, Yes trusts only once
    // and No rejects. Cancel rejects.
    const Case cases[] = {
        {"yes, may save", true, ui::IDYES, client::kTrustAlways},
        {"no, may save", true, ui::IDNO, client::kTrustOnce},
        {"cancel", true, ui::IDCANCEL, client::kTrustReject},
        {"yes, may not save", false, ui::IDYES, client::kTrustOnce},
        {"no, may not save", false, ui::IDNO, client::kTrustReject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Queues the answer to the next box titled "Server certificate" before each call.
        Host().AnswerBox("Server certificate", c.button);
        EXPECT_EQ(ui_->TrustServerCertificate("realm", "server.example", "expired", c.maySave),
                  c.trust);
    }
    const auto transcript = Host().Transcript();
    ASSERT_FALSE(transcript.empty());
    // The first box shown names both the host and the reason the certificate failed.
    EXPECT_NE(transcript.front().text.find("server.example"), std::string::npos);
    EXPECT_NE(transcript.front().text.find("expired"), std::string::npos);
}

TEST_F(AuthPrompt, WithoutAUserEveryQuestionIsRefused) {
    // With a host that shows nothing there is no answer, so the login is refused and the
    // certificate is rejected whether or not saving is allowed.
    ui::SetHost(std::make_unique<ui::NullHost>());
    std::string user = "alice";
    std::string password;
    bool save = false;
    EXPECT_FALSE(ui_->PromptLogin("realm", user, password, true, save));
    EXPECT_EQ(ui_->TrustServerCertificate("realm", "host", "expired", true), client::kTrustReject);
    EXPECT_EQ(ui_->TrustServerCertificate("realm", "host", "expired", false), client::kTrustReject);
}

}  // namespace
}  // namespace harbrook::provider::testing
