/*
 * Records what a client component reports through its event interface and answers its login and
 * certificate questions from a script, so tests can inspect both afterwards. RecordingSink counts
 * idle calls, can pass each one on to a callback, and appends notifications and progress pairs in
 * arrival order. ScriptedPromptUi logs every question, answers login prompts from a queue first
 * and from a fallback answer once the queue is empty, and declines when it has neither.
 * Certificate questions always get trustAnswer.
 */
#pragma once

// Test implementations of the interfaces the provider implements: an event
// sink that records what arrives, and a login prompt that answers from a
// script.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "provider/client/svn_auth.h"
#include "provider/client/svn_events.h"

namespace harbrook::component::testing {

struct SeenNotification {
    std::string path;
    int32_t action = 0;
    int32_t kind = 0;
    int32_t contentState = 0;
    int32_t propState = 0;
    bool hasError = false;
    int32_t revision = -1;
};

class RecordingSink final : public platform::ComObject<client::ISvnClientEvents> {
  public:
    void Idle(platform::IUnknown* client) override {
        ++idles;
        // The callback runs after the count is raised, so it sees this call counted.
        if (onIdle) onIdle(client);
    }
    void WcNotify(client::ISvnNotify* n) override {
        notifications.push_back({n->Path(), n->Action(), n->NodeKind(), n->ContentState(),
                                 n->PropState(), n->HasError(), n->Revision()});
    }
    void WcProgress(int32_t done, int32_t total) override { progress.emplace_back(done, total); }

    int idles = 0;
    std::function<void(platform::IUnknown*)> onIdle;
    std::vector<SeenNotification> notifications;
    std::vector<std::pair<int32_t, int32_t>> progress;
};

struct LoginAnswer {
    bool accept = true;
    std::string user;
    std::string password;
    bool save = false;
};

struct LoginQuestion {
    std::string realm;
    std::string offeredUser;
    bool maySave = false;
};

class ScriptedPromptUi final : public platform::ComObject<client::IAuthPromptUi> {
  public:
    bool PromptLogin(const std::string& realm, std::string& user, std::string& password,
                     bool maySave, bool& save) override {
        // Every question is logged before any answer, with the user as offered, even when it is
        // declined.
        questions.push_back({realm, user, maySave});
        // With no scripted answer and no fallback, the prompt declines and leaves the
        // out-parameters untouched.
        if (answers.empty() && !always) return false;
        LoginAnswer answer;
        // The queue is used first; the fallback is only read, never used up, so it answers every
        // later question.
        if (answers.empty()) {
            answer = *always;
        } else {
            answer = answers.front();
            answers.pop_front();
        }
        // A scripted decline still uses up its place in the queue and leaves user, password and
        // save unchanged.
        if (!answer.accept) return false;
        user = answer.user;
        password = answer.password;
        save = answer.save;
        return true;
    }
    int32_t TrustServerCertificate(const std::string& realm, const std::string& host,
                                   const std::string& failures, bool maySave) override {
        trustQuestions.push_back({realm, host, failures, maySave});
        return trustAnswer;
    }

    std::deque<LoginAnswer> answers;
    std::optional<LoginAnswer> always;  // once the script is used up
    std::vector<LoginQuestion> questions;
    struct TrustQuestion {
        std::string realm;
        std::string host;
        std::string failures;
        bool maySave = false;
    };
    std::vector<TrustQuestion> trustQuestions;
    // Certificates are rejected unless a test sets another answer.
    int32_t trustAnswer = client::kTrustReject;
};

}  // namespace harbrook::component::testing
