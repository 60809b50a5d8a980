#pragma once

// Authentication contexts. A context is what a cookie names: the logins that
// succeeded in it and the prompt bound to it. Contexts live in one table for
// the whole process, so a cookie made by one client object serves any other.
// Each client object asks Subversion through a baton of its own (batons are
// not shared between threads) whose first provider reads and fills the
// context.

#include <svn_auth.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "apr_runtime.h"
#include "platform/com_object.h"
#include "provider/client/svn_auth.h"

namespace harbrook::component {

class AuthPrompt;

struct SavedLogin {
    std::string user;
    std::string password;
};

class AuthContext {
  public:
    explicit AuthContext(int32_t cookie) : cookie_(cookie) {}

    int32_t Cookie() const { return cookie_; }
    std::optional<SavedLogin> Login(const std::string& realm) const;
    void RememberLogin(const std::string& realm, SavedLogin login);
    void SetPrompt(platform::ComPtr<AuthPrompt> prompt);
    // The user interface of the bound prompt; null when there is none.
    platform::ComPtr<client::IAuthPromptUi> PromptUi() const;

  private:
    const int32_t cookie_;
    mutable std::mutex mutex_;
    std::map<std::string, SavedLogin> logins_;  // by realm
    platform::ComPtr<AuthPrompt> prompt_;
};

// A new context with a cookie no other context of the process has.
std::shared_ptr<AuthContext> CreateAuthContext();
// The context of a cookie; null when no context has it.
std::shared_ptr<AuthContext> FindAuthContext(int32_t cookie);

class AuthPrompt final : public platform::ComObject<client::ISvnAuthPrompt> {
  public:
    void SetUi(client::IAuthPromptUi* ui) override;
    void Bind(int32_t cookie) override;

    platform::ComPtr<client::IAuthPromptUi> Ui() const;

  private:
    mutable std::mutex mutex_;
    platform::ComPtr<client::IAuthPromptUi> ui_;
};

// The authentication side of one client object.
class ClientAuth {
  public:
    ClientAuth() = default;
    ClientAuth(const ClientAuth&) = delete;
    ClientAuth& operator=(const ClientAuth&) = delete;

    // Selects the context of `cookie` (0: a new one) and answers its cookie.
    int32_t Select(int32_t cookie);
    // The selected context's cookie; a client that never selected one gets a
    // context of its own on first use.
    int32_t Cookie();

    void SetInteractive(bool on) { interactive_ = on; }
    void SetDefaultUser(std::string user) { defaultUser_ = std::move(user); }
    void SetNoCredentialCache(bool on) { noCredentialCache_ = on; }

    // The baton for the next call, with this object's settings applied.
    svn_auth_baton_t* Baton();

  private:
    void Build();

    static svn_error_t* FirstSavedLogin(void** credentials, void** iterBaton, void* providerBaton,
                                        apr_hash_t* parameters, const char* realm,
                                        apr_pool_t* pool);
    static svn_error_t* SaveLogin(svn_boolean_t* saved, void* credentials, void* providerBaton,
                                  apr_hash_t* parameters, const char* realm, apr_pool_t* pool);
    static svn_error_t* PromptLogin(svn_auth_cred_simple_t** credentials, void* baton,
                                    const char* realm, const char* user, svn_boolean_t maySave,
                                    apr_pool_t* pool);
    static svn_error_t* PromptTrust(svn_auth_cred_ssl_server_trust_t** credentials, void* baton,
                                    const char* realm, apr_uint32_t failures,
                                    const svn_auth_ssl_server_cert_info_t* certificate,
                                    svn_boolean_t maySave, apr_pool_t* pool);

    std::shared_ptr<AuthContext> context_;
    std::unique_ptr<Pool> pool_;  // holds the baton; renewed with the context
    svn_auth_baton_t* baton_ = nullptr;
    bool interactive_ = false;
    bool noCredentialCache_ = false;
    std::string defaultUser_;
};

// One line per failed check of a server certificate.
std::string CertificateFailureText(apr_uint32_t failures);

}  // namespace harbrook::component
