#pragma once

// Authentication contexts. A context is what a cookie names: the logins that
// succeeded in it and the prompt bound to it. Contexts live in one table for
// the whole process, so a cookie made by one client object serves any other.
// A context stays in the table while something uses it: a client object that
// selected it, or a hold given out to whoever keeps its cookie longer (a
// project's session record). Each client object asks Subversion through a
// baton of its own (batons are not shared between threads) whose first
// provider reads and fills the context.

#include <svn_auth.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apr_runtime.h"
#include "platform/com_object.h"
#include "provider/client/svn_auth.h"

namespace harbrook::component {

class AuthPrompt;

// A login as the context keeps it. Every copy wipes its password when it goes.
struct SavedLogin {
    SavedLogin() = default;
    SavedLogin(std::string userName, std::string secret);
    SavedLogin(const SavedLogin&) = default;
    SavedLogin& operator=(const SavedLogin&) = default;
    ~SavedLogin();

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

class ContextTable;

// One use of a context. The last use to go takes the context out of the
// table (its cookie is then unknown) and lets it go. A use also keeps the
// table: one ended while the process exits, by a static of another module,
// still finds it.
class ContextUse {
  public:
    ContextUse() = default;
    ~ContextUse() { Reset(); }
    ContextUse(ContextUse&& other) noexcept = default;
    ContextUse& operator=(ContextUse&& other) noexcept;
    ContextUse(const ContextUse&) = delete;
    ContextUse& operator=(const ContextUse&) = delete;

    void Reset();
    AuthContext* Get() const { return context_.get(); }
    AuthContext* operator->() const { return context_.get(); }
    explicit operator bool() const { return context_ != nullptr; }

  private:
    friend class ContextTable;
    ContextUse(std::shared_ptr<ContextTable> table, std::shared_ptr<AuthContext> context)
        : table_(std::move(table)), context_(std::move(context)) {}

    std::shared_ptr<ContextTable> table_;
    std::shared_ptr<AuthContext> context_;
};

// A new context with a cookie no other context of the process has, in use.
ContextUse CreateAuthContext();
// A new use of the context of a cookie; empty when no context has it.
ContextUse UseAuthContext(int32_t cookie);
// The context of a cookie, without a use of its own (the context may leave
// the table meanwhile); null when no context has it.
std::shared_ptr<AuthContext> FindAuthContext(int32_t cookie);

// What ISvnAuthHolds::HoldAuth hands out: a use of a context for as long as
// the object lives.
class AuthHold final : public platform::ComObject<platform::IUnknown> {
  public:
    explicit AuthHold(ContextUse use) : use_(std::move(use)) {}

  private:
    ContextUse use_;
};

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
    ~ClientAuth();
    ClientAuth(const ClientAuth&) = delete;
    ClientAuth& operator=(const ClientAuth&) = delete;

    // Selects the context of `cookie` (0: a new one) and answers its cookie.
    int32_t Select(int32_t cookie);
    // The selected context's cookie; a client that never selected one gets a
    // context of its own on first use.
    int32_t Cookie();

    void SetInteractive(bool on) { interactive_ = on; }
    void SetDefaultUser(std::string user) { defaultUser_ = std::move(user); }
    // On: every call that needs a login asks for it. No login is taken from
    // the context, from the disk or from an earlier call, and none is kept.
    void SetNoCredentialCache(bool on);

    // The baton for the next call, with this object's settings applied.
    svn_auth_baton_t* Baton();

  private:
    void Build();
    // The baton goes with its pool; the passwords copied into it are wiped.
    void DropBaton();
    // A copy in the baton's pool, wiped when the baton goes.
    const char* KeepSecret(const std::string& text);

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

    ContextUse context_;
    std::unique_ptr<Pool> pool_;  // holds the baton; renewed with the context
    svn_auth_baton_t* baton_ = nullptr;
    std::vector<std::pair<char*, size_t>> secrets_;  // passwords copied into pool_
    // Realms asked for through this baton: without the credential cache
    // their logins are forgotten when the next call starts.
    std::vector<std::string> promptedRealms_;
    bool interactive_ = false;
    bool noCredentialCache_ = false;
    std::string defaultUser_;
};

// One line per failed check of a server certificate.
std::string CertificateFailureText(apr_uint32_t failures);

}  // namespace harbrook::component
