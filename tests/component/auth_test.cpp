// Authentication: contexts named by cookies, prompts through the provider's
// user interface, and what is kept on disk.

#include <dirent.h>
#include <gtest/gtest.h>

#include <chrono>

#include "svn_sandbox.h"
#include "svnserve_fixture.h"
#include "test_sinks.h"

namespace harbrook::component::testing {
namespace {

class Authentication : public SvnSandbox {
  protected:
    void SetUp() override {
        SvnSandbox::SetUp();
        server_ = std::make_unique<SvnServe>(Root(), RepositoryPath());
        ASSERT_TRUE(server_->Start());
        url_ = server_->Url("repo");
    }

    // An interactive client with a new context whose prompt answers from `ui`.
    ComPtr<client::ISvnClient> PromptingClient(ScriptedPromptUi* ui, int32_t* cookie = nullptr) {
        auto client = MakeClient();
        client->SetOption(client::kOptionInteractive, true);
        const int32_t made = client->UseAuth(0);
        auto prompt = Create<client::ISvnAuthPrompt>(client::kSvnAuthPromptClass);
        prompt->SetUi(ui);
        prompt->Bind(made);
        if (cookie) *cookie = made;
        return client;
    }

    // The files Subversion stored for simple logins in this test's home.
    std::vector<std::string> StoredLogins() {
        std::vector<std::string> contents;
        const std::string folder = Home() + "/.subversion/auth/svn.simple";
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir)) {
                if (entry->d_name[0] != '.')
                    contents.push_back(ReadBytes(folder + "/" + entry->d_name));
            }
            closedir(dir);
        }
        return contents;
    }

    std::unique_ptr<SvnServe> server_;
    std::string url_;
};

TEST_F(Authentication, AScriptedPromptLogsInAndAWrongPasswordIsAskedAgain) {
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->answers = {{true, kAlice, "wrong", false}, {true, kAlice, kAlicePassword, false}};
    const auto client = PromptingClient(ui.Get());
    client->SetOption(client::kOptionDefaultUser, std::string(kAlice));
    EXPECT_NO_THROW(client->Probe(url_, "HEAD"));
    ASSERT_EQ(ui->questions.size(), 2u);
    EXPECT_EQ(ui->questions[0].realm, server_->Realm());
    EXPECT_EQ(ui->questions[0].offeredUser, kAlice);
    // Logged in: the next call asks nobody.
    EXPECT_NO_THROW(client->Probe(url_, "HEAD"));
    EXPECT_EQ(ui->questions.size(), 2u);
}

TEST_F(Authentication, ACookieMadeOnOneClientServesAnother) {
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->answers = {{true, kBob, kBobPassword, false}};
    int32_t cookie = 0;
    const auto first = PromptingClient(ui.Get(), &cookie);
    first->Probe(url_, "HEAD");
    ASSERT_EQ(ui->questions.size(), 1u);

    // Another object, as the online checker has, never asks anyone itself.
    const auto second = MakeClient();
    EXPECT_EQ(second->UseAuth(cookie), cookie);
    EXPECT_NO_THROW(second->Probe(url_, "HEAD"));
    EXPECT_EQ(ui->questions.size(), 1u);
    second->Mkdir(Paths({url_ + "/by-second"}).Get(), "made with the shared login");
    EXPECT_EQ(Svn({"propget", "--revprop", "-r", "HEAD", "svn:author", RepositoryUrl()}),
              std::string(kBob) + "\n");

    // A new context knows nothing of it.
    const auto third = MakeClient();
    EXPECT_NE(third->UseAuth(0), cookie);
    EXPECT_EQ(FailureOf([&] { third->Probe(url_, "HEAD"); }), client::SvnErrorCode(170001));
}

TEST_F(Authentication, AnUnknownCookieFails) {
    const auto client = MakeClient();
    const int32_t made = client->UseAuth(0);
    EXPECT_EQ(FailureOf([&] { client->UseAuth(made + 1000); }), platform::E_INVALIDARG);
    const auto prompt = Create<client::ISvnAuthPrompt>(client::kSvnAuthPromptClass);
    EXPECT_EQ(FailureOf([&] { prompt->Bind(made + 1000); }), platform::E_INVALIDARG);
    EXPECT_EQ(client->UseAuth(made), made);
}

TEST_F(Authentication, WithoutAnyoneToAskTheCallFailsAtOnce) {
    const auto timed = [&](client::ISvnClient* client) {
        const auto started = std::chrono::steady_clock::now();
        const platform::HResult code = FailureOf([&] { client->Probe(url_, "HEAD"); });
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
        return code;
    };
    // A prompt without a user interface.
    auto interactive = MakeClient();
    interactive->SetOption(client::kOptionInteractive, true);
    const auto prompt = Create<client::ISvnAuthPrompt>(client::kSvnAuthPromptClass);
    prompt->Bind(interactive->UseAuth(0));
    EXPECT_EQ(timed(interactive.Get()), client::SvnErrorCode(170001));

    // A user interface that is not allowed to be asked.
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->always = LoginAnswer{true, kAlice, kAlicePassword, false};
    auto quiet = PromptingClient(ui.Get());
    quiet->SetOption(client::kOptionInteractive, false);
    EXPECT_EQ(timed(quiet.Get()), client::SvnErrorCode(170001));
    EXPECT_TRUE(ui->questions.empty());

    // The user cancels.
    auto cancelled = platform::MakeComObject<ScriptedPromptUi>();
    cancelled->answers = {{false, "", "", false}};
    EXPECT_EQ(timed(PromptingClient(cancelled.Get()).Get()), client::SvnErrorCode(170001));
    EXPECT_EQ(cancelled->questions.size(), 1u);
}

TEST_F(Authentication, PasswordsNeverReachTheDisk) {
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->answers = {{true, kAlice, kAlicePassword, true}};
    const auto saving = PromptingClient(ui.Get());
    saving->Probe(url_, "HEAD");
    ASSERT_EQ(ui->questions.size(), 1u);
    EXPECT_TRUE(ui->questions[0].maySave);
    const auto stored = StoredLogins();
    ASSERT_EQ(stored.size(), 1u) << "the user name is kept when the user saves";
    EXPECT_NE(stored[0].find(kAlice), std::string::npos);
    EXPECT_EQ(stored[0].find(kAlicePassword), std::string::npos) << stored[0];
}

TEST_F(Authentication, WithoutTheCredentialCacheEveryCallAsksAndNothingIsStored) {
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->always = LoginAnswer{true, kAlice, kAlicePassword, true};
    const auto client = PromptingClient(ui.Get());
    client->SetOption(client::kOptionNoCredentialCache, true);
    client->Probe(url_, "HEAD");
    ASSERT_EQ(ui->questions.size(), 1u);
    EXPECT_FALSE(ui->questions[0].maySave);
    EXPECT_TRUE(StoredLogins().empty());
    // The login of the last call is not offered to the next one.
    client->Probe(url_, "HEAD");
    EXPECT_EQ(ui->questions.size(), 2u);
    // Switched off again, the client asks once more and then knows.
    client->SetOption(client::kOptionNoCredentialCache, false);
    client->Probe(url_, "HEAD");
    client->Probe(url_, "HEAD");
    EXPECT_EQ(ui->questions.size(), 3u);
}

// What the context learnt through another object, and a login the user
// stored on disk with the command line, are offered to a client with the
// cache but not to one without it.
TEST_F(Authentication, WithoutTheCredentialCacheNoRememberedLoginIsOffered) {
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->always = LoginAnswer{true, kAlice, kAlicePassword, false};
    // The questions a new client on the context asks for one call.
    const auto questionsFor = [&](int32_t cookie, bool noCache) {
        auto client = MakeClient();
        client->SetOption(client::kOptionInteractive, true);
        client->SetOption(client::kOptionNoCredentialCache, noCache);
        client->UseAuth(cookie);
        ui->questions.clear();
        client->Probe(url_, "HEAD");
        return ui->questions.size();
    };

    int32_t learnt = 0;
    const auto learning = PromptingClient(ui.Get(), &learnt);
    learning->Probe(url_, "HEAD");
    ASSERT_EQ(ui->questions.size(), 1u);
    EXPECT_EQ(questionsFor(learnt, true), 1u);
    EXPECT_EQ(questionsFor(learnt, false), 0u);

    Svn({"info", "--username", kBob, "--password", kBobPassword, "--config-option",
         "servers:global:store-plaintext-passwords=yes", url_});
    ASSERT_EQ(StoredLogins().size(), 1u);
    int32_t fresh = 0;
    const auto freshClient = PromptingClient(ui.Get(), &fresh);
    EXPECT_EQ(questionsFor(fresh, true), 1u);
    EXPECT_EQ(questionsFor(fresh, false), 0u);
}

TEST_F(Authentication, AContextLastsWhileAClientSelectsItOrAHoldKeepsIt) {
    auto ui = platform::MakeComObject<ScriptedPromptUi>();
    ui->answers = {{true, kAlice, kAlicePassword, false}};
    int32_t cookie = 0;
    auto first = PromptingClient(ui.Get(), &cookie);
    first->Probe(url_, "HEAD");
    ComPtr<platform::IUnknown> hold;
    {
        const auto holds = first.As<client::ISvnAuthHolds>();
        ASSERT_TRUE(holds);
        hold = holds->HoldAuth(cookie);
    }
    ASSERT_TRUE(hold);
    first.Reset();

    // Held: another object selects it and logs in with what it learnt.
    auto second = MakeClient();
    EXPECT_EQ(second->UseAuth(cookie), cookie);
    EXPECT_NO_THROW(second->Probe(url_, "HEAD"));
    EXPECT_EQ(ui->questions.size(), 1u);
    // Selected: the hold may go.
    hold.Reset();
    auto third = MakeClient();
    EXPECT_EQ(third->UseAuth(cookie), cookie);
    third->UseAuth(0);
    second.Reset();

    // Nothing uses it any more: the cookie names nothing.
    const auto other = MakeClient();
    EXPECT_EQ(FailureOf([&] { other->UseAuth(cookie); }), platform::E_INVALIDARG);
    EXPECT_EQ(FailureOf([&] { other.As<client::ISvnAuthHolds>()->HoldAuth(cookie); }),
              platform::E_INVALIDARG);
    const auto prompt = Create<client::ISvnAuthPrompt>(client::kSvnAuthPromptClass);
    EXPECT_EQ(FailureOf([&] { prompt->Bind(cookie); }), platform::E_INVALIDARG);
}

}  // namespace
}  // namespace harbrook::component::testing
