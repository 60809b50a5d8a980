/*
 * Keeps the process-wide table of authentication contexts by cookie, and builds the Subversion
 * auth batons of client objects. ContextTable hands out ContextUse values and counts them per
 * cookie, so the entry leaves the table when its last use goes. ClientAuth::Baton builds its baton
 * on first need, then applies the object's settings again before every call. The provider
 * callbacks get the ClientAuth through their baton pointer and reach its selected context and that
 * context's prompt. Passwords copied into the baton's pool are recorded and zeroed when the baton
 * is dropped.
 */
#include "auth_contexts.h"

#include <apr_strings.h>
#include <apr_tables.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "path_list.h"
#include "platform/com_error.h"
#include "provider/client/svn_values.h"

namespace harbrook::component {

// Maps each cookie to its context and a count of live uses, all under one mutex.
class ContextTable {
  public:
    ContextUse Create(const std::shared_ptr<ContextTable>& self) {
        std::lock_guard guard(mutex_);
        // Cookies start at 1 and only grow, so 0 is never handed out; Select relies on that to
        // mean "new". The first context of the process gets 1, the next 2.
        const int32_t cookie = nextCookie_++;
        auto context = std::make_shared<AuthContext>(cookie);
        // The count starts at 1 for the use returned here.
        contexts_.emplace(cookie, Entry{context, 1});
        return ContextUse(self, std::move(context));
    }

    ContextUse Use(const std::shared_ptr<ContextTable>& self, int32_t cookie) {
        std::lock_guard guard(mutex_);
        const auto found = contexts_.find(cookie);
        // An unknown cookie makes no entry; the caller gets an empty use.
        if (found == contexts_.end()) return {};
        ++found->second.uses;
        return ContextUse(self, found->second.context);
    }

    // No use is counted. The returned pointer keeps the object alive even if Release erases its
    // entry meanwhile.
    std::shared_ptr<AuthContext> Find(int32_t cookie) {
        std::lock_guard guard(mutex_);
        const auto found = contexts_.find(cookie);
        return found == contexts_.end() ? nullptr : found->second.context;
    }

    void Release(int32_t cookie) {
        std::shared_ptr<AuthContext> leaving;
        {
            std::lock_guard guard(mutex_);
            const auto found = contexts_.find(cookie);
            // Example: Create gives a count of 1 and Use raises it to 2. The first release leaves
            // 1 and returns here; the second reaches 0 and erases. An unknown cookie is ignored.
            if (found == contexts_.end() || --found->second.uses > 0) return;
            leaving = std::move(found->second.context);
            contexts_.erase(found);
        }
        // Goes outside the lock: its prompt releases the provider's interface.
        leaving.reset();
    }

  private:
    struct Entry {
        std::shared_ptr<AuthContext> context;
        int uses = 0;
    };

    std::mutex mutex_;
    int32_t nextCookie_ = 1;
    std::map<int32_t, Entry> contexts_;
};

namespace {

const std::shared_ptr<ContextTable>& Table() {
    static const auto table = std::make_shared<ContextTable>();
    return table;
}

// Overwrites every byte the text's buffer holds, then empties it.
void WipeText(std::string& text) {
    // Growing to the capacity does not reallocate, so data() then spans the whole buffer,
    // including bytes left past the old size by longer earlier contents.
    text.resize(text.capacity());
    explicit_bzero(text.data(), text.size());
    text.clear();
}

// A parameter that is "on" by being present.
const char kOn[] = "";

void Push(apr_array_header_t* providers, svn_auth_provider_object_t* provider) {
    APR_ARRAY_PUSH(providers, svn_auth_provider_object_t*) = provider;
}

}  // namespace

SavedLogin::SavedLogin(std::string userName, std::string secret)
    : user(std::move(userName)), password(std::move(secret)) {
    WipeText(secret);  // a short text moves by copy and leaves its bytes behind
}

SavedLogin::~SavedLogin() {
    WipeText(password);
}

// The copy handed back is a SavedLogin of its own and wipes its password when the caller drops it.
std::optional<SavedLogin> AuthContext::Login(const std::string& realm) const {
    std::lock_guard guard(mutex_);
    const auto found = logins_.find(realm);
    if (found == logins_.end()) return std::nullopt;
    return found->second;
}

void AuthContext::RememberLogin(const std::string& realm, SavedLogin login) {
    std::lock_guard guard(mutex_);
    // A second login for the same realm replaces the first; the old value's destructor wipes its
    // password.
    logins_[realm] = std::move(login);
}

void AuthContext::SetPrompt(platform::ComPtr<AuthPrompt> prompt) {
    std::lock_guard guard(mutex_);
    prompt_ = std::move(prompt);
}

// Only the pointer is copied under the context's lock, and the prompt's own lock is taken outside
// it, so the two mutexes are never held together.
platform::ComPtr<client::IAuthPromptUi> AuthContext::PromptUi() const {
    platform::ComPtr<AuthPrompt> prompt;
    {
        std::lock_guard guard(mutex_);
        prompt = prompt_;
    }
    return prompt ? prompt->Ui() : nullptr;
}

// This object's current use is released before it takes over the other's. A self-move changes
// nothing, and the moved-from object is left empty, so its destructor releases nothing.
ContextUse& ContextUse::operator=(ContextUse&& other) noexcept {
    if (this != &other) {
        Reset();
        table_ = std::move(other.table_);
        context_ = std::move(other.context_);
    }
    return *this;
}

void ContextUse::Reset() {
    // The release goes by cookie through the table, so table_ must still be set here and is
    // dropped only afterwards.
    if (context_) table_->Release(context_->Cookie());
    context_.reset();
    table_.reset();
}

ContextUse CreateAuthContext() {
    return Table()->Create(Table());
}

ContextUse UseAuthContext(int32_t cookie) {
    return Table()->Use(Table(), cookie);
}

std::shared_ptr<AuthContext> FindAuthContext(int32_t cookie) {
    return Table()->Find(cookie);
}

void AuthPrompt::SetUi(client::IAuthPromptUi* ui) {
    std::lock_guard guard(mutex_);
    ui_ = platform::ComPtr<client::IAuthPromptUi>(ui);
}

// Binding a second prompt to the same cookie replaces the first. The context keeps a counted
// reference to this prompt.
void AuthPrompt::Bind(int32_t cookie) {
    const auto context = FindAuthContext(cookie);
    if (!context) {
        throw platform::ComError(
            platform::E_INVALIDARG,
            "No authentication context has the cookie " + std::to_string(cookie));
    }
    context->SetPrompt(platform::ComPtr<AuthPrompt>(this));
}

platform::ComPtr<client::IAuthPromptUi> AuthPrompt::Ui() const {
    std::lock_guard guard(mutex_);
    return ui_;
}

ClientAuth::~ClientAuth() {
    DropBaton();
}

int32_t ClientAuth::Select(int32_t cookie) {
    // When the cookie names the context already selected, the extra use ends with this scope, and
    // the count goes back to where it was.
    ContextUse use = cookie == 0 ? CreateAuthContext() : UseAuthContext(cookie);
    if (!use) {
        throw platform::ComError(
            platform::E_INVALIDARG,
            "No authentication context has the cookie " + std::to_string(cookie));
    }
    if (use.Get() != context_.Get()) {
        // The baton remembers what it was given in its own cache; a new
        // context starts from a new baton.
        DropBaton();
        context_ = std::move(use);
    }
    return context_->Cookie();
}

int32_t ClientAuth::Cookie() {
    // Created lazily, so a client that never called Select still has a cookie to hand out.
    if (!context_) context_ = CreateAuthContext();
    return context_->Cookie();
}

void ClientAuth::SetNoCredentialCache(bool on) {
    // An unchanged setting keeps the baton and whatever it has cached.
    if (on == noCredentialCache_) return;
    noCredentialCache_ = on;
    // The providers the baton asks depend on it.
    DropBaton();
}

svn_auth_baton_t* ClientAuth::Baton() {
    if (!context_) context_ = CreateAuthContext();
    if (baton_ == nullptr) Build();
    // Passwords are never written to disk in clear text, whatever the user
    // configuration allows; a login the user saves keeps its user name only.
    svn_auth_set_parameter(baton_, SVN_AUTH_PARAM_DONT_STORE_PASSWORDS, kOn);
    // The parameters are set again on each call because the settings may change between calls; a
    // null value clears a parameter set earlier.
    svn_auth_set_parameter(baton_, SVN_AUTH_PARAM_NO_AUTH_CACHE,
                           noCredentialCache_ ? kOn : nullptr);
    svn_auth_set_parameter(baton_, SVN_AUTH_PARAM_DEFAULT_USERNAME,
                           defaultUser_.empty() ? nullptr : defaultUser_.c_str());
    if (noCredentialCache_ && !promptedRealms_.empty()) {
        // The baton would hand an earlier call's login to this one without
        // asking.
        const Pool scratch(pool_->get());
        // The forgetting allocates only in a scratch sub-pool, which is freed when this block
        // ends.
        for (const std::string& realm : promptedRealms_) {
            svn_error_clear(
                svn_auth_forget_credentials(baton_, SVN_AUTH_CRED_SIMPLE, realm.c_str(), scratch));
        }
    }
    return baton_;
}

void ClientAuth::DropBaton() {
    // The bytes live in pool_, so they must be zeroed before the pool is destroyed. A null baton_
    // makes the next Baton call run Build again.
    for (const auto& [bytes, length] : secrets_) explicit_bzero(bytes, length);
    secrets_.clear();
    promptedRealms_.clear();
    baton_ = nullptr;
    pool_.reset();
}

const char* ClientAuth::KeepSecret(const std::string& text) {
    // The copy is null-terminated in the pool; the recorded length leaves the terminator out.
    char* copy = apr_pstrmemdup(pool_->get(), text.data(), text.size());
    secrets_.emplace_back(copy, text.size());
    return copy;
}

void ClientAuth::Build() {
    pool_ = std::make_unique<Pool>();
    apr_pool_t* pool = pool_->get();
    // Subversion asks the providers of a credential kind in array order, so the order of the
    // pushes below decides who answers first. The 10 only sizes the array at first; it grows as
    // needed.
    apr_array_header_t* providers = apr_array_make(pool, 10, sizeof(svn_auth_provider_object_t*));
    svn_auth_provider_object_t* provider = nullptr;

    if (!noCredentialCache_) {
        // The context's logins come first, so that a login made through
        // another client object of the process is used before anything else
        // is asked.
        static const svn_auth_provider_t kSavedLogins = {SVN_AUTH_CRED_SIMPLE, FirstSavedLogin,
                                                         nullptr, SaveLogin};
        auto* saved = static_cast<svn_auth_provider_object_t*>(
            apr_pcalloc(pool, sizeof(svn_auth_provider_object_t)));
        saved->vtable = &kSavedLogins;
        // The callbacks find this object through the provider baton, so the baton must go before
        // the object does; the destructor drops it.
        saved->provider_baton = this;
        Push(providers, saved);
        // Logins and client certificate pass phrases stored on disk.
        svn_auth_get_simple_provider2(&provider, nullptr, nullptr, pool);
        Push(providers, provider);
        svn_auth_get_ssl_client_cert_pw_file_provider2(&provider, nullptr, nullptr, pool);
        Push(providers, provider);
    }
    // These providers stay even without the credential cache: the user name, the trusted server
    // certificates and the client certificate files.
    svn_auth_get_username_provider(&provider, pool);
    Push(providers, provider);
    svn_auth_get_ssl_server_trust_file_provider(&provider, pool);
    Push(providers, provider);
    svn_auth_get_ssl_client_cert_file_provider(&provider, pool);
    Push(providers, provider);

    // A wrong password is asked for again, twice at most.
    svn_auth_get_simple_prompt_provider(&provider, PromptLogin, this, 2, pool);
    Push(providers, provider);
    svn_auth_get_ssl_server_trust_prompt_provider(&provider, PromptTrust, this, pool);
    Push(providers, provider);

    svn_auth_open(&baton_, providers, pool);
}

svn_error_t* ClientAuth::FirstSavedLogin(void** credentials, void** iterBaton, void* providerBaton,
                                         apr_hash_t* /*parameters*/, const char* realm,
                                         apr_pool_t* pool) {
    *credentials = nullptr;
    *iterBaton = nullptr;
    try {
        auto* self = static_cast<ClientAuth*>(providerBaton);
        // A null realm is looked up as "", the same key SaveLogin stores under.
        const auto login = self->context_->Login(realm ? realm : "");
        if (!login) return nullptr;
        auto* simple =
            static_cast<svn_auth_cred_simple_t*>(apr_pcalloc(pool, sizeof(svn_auth_cred_simple_t)));
        simple->username = apr_pstrdup(pool, login->user.c_str());
        // The password is copied through KeepSecret so that DropBaton wipes it. may_save stays off
        // so a login taken from the context is not written out again.
        simple->password = self->KeepSecret(login->password);
        simple->may_save = FALSE;
        *credentials = simple;
    } catch (...) {
        *credentials = nullptr;
    }
    // Errors never leave the callback. A null credential only makes Subversion go on to the next
    // provider.
    return nullptr;
}

svn_error_t* ClientAuth::SaveLogin(svn_boolean_t* saved, void* credentials, void* providerBaton,
                                   apr_hash_t* /*parameters*/, const char* realm,
                                   apr_pool_t* /*pool*/) {
    auto* self = static_cast<ClientAuth*>(providerBaton);
    *saved = FALSE;
    try {
        const auto* simple = static_cast<const svn_auth_cred_simple_t*>(credentials);
        // Records whatever login it is given, whatever its may_save says; null fields become empty
        // texts.
        self->context_->RememberLogin(
            realm ? realm : "",
            {simple->username ? simple->username : "", simple->password ? simple->password : ""});
    } catch (...) {
        // Not remembered: the next call asks again.
    }
    return nullptr;
}

svn_error_t* ClientAuth::PromptLogin(svn_auth_cred_simple_t** credentials, void* baton,
                                     const char* realm, const char* user, svn_boolean_t maySave,
                                     apr_pool_t* pool) {
    *credentials = nullptr;
    auto* self = static_cast<ClientAuth*>(baton);
    try {
        // A client not allowed to ask, or a context without a user interface:
        // nobody answers, no login, and the call fails with the usual
        // authentication error.
        if (!self->interactive_) return nullptr;
        const auto ui = self->context_->PromptUi();
        if (!ui) return nullptr;
        // The name shown first is the one Subversion offers, or else the default user.
        std::string name = user ? user : self->defaultUser_;
        SavedLogin answer;  // wipes the password it is given when it goes
        bool save = false;
        // Saving is offered only when Subversion allows it and the credential cache is on.
        const bool canSave = maySave && !self->noCredentialCache_;
        const std::string realmText = realm ? realm : "";
        // The interface fills in the name, the password and the save choice. A false answer
        // refuses, and no credential is handed back.
        if (!ui->PromptLogin(realmText, name, answer.password, canSave, save)) return nullptr;
        // Each realm is listed once, so that Baton forgets its login before the next call.
        if (self->noCredentialCache_ &&
            std::find(self->promptedRealms_.begin(), self->promptedRealms_.end(), realmText) ==
                self->promptedRealms_.end()) {
            self->promptedRealms_.push_back(realmText);
        }
        auto* simple =
            static_cast<svn_auth_cred_simple_t*>(apr_pcalloc(pool, sizeof(svn_auth_cred_simple_t)));
        simple->username = apr_pstrdup(pool, name.c_str());
        simple->password = self->KeepSecret(answer.password);
        simple->may_save = (canSave && save) ? TRUE : FALSE;
        *credentials = simple;
    } catch (...) {
        *credentials = nullptr;  // a failing interface refuses
    }
    return nullptr;
}

svn_error_t* ClientAuth::PromptTrust(svn_auth_cred_ssl_server_trust_t** credentials, void* baton,
                                     const char* realm, apr_uint32_t failures,
                                     const svn_auth_ssl_server_cert_info_t* certificate,
                                     svn_boolean_t maySave, apr_pool_t* pool) {
    *credentials = nullptr;
    auto* self = static_cast<ClientAuth*>(baton);
    try {
        if (!self->interactive_) return nullptr;
        const auto ui = self->context_->PromptUi();
        if (!ui) return nullptr;
        const bool canSave = maySave && !self->noCredentialCache_;
        const std::string host = certificate && certificate->hostname ? certificate->hostname : "";
        const int32_t answer = ui->TrustServerCertificate(
            realm ? realm : "", host, CertificateFailureText(failures), canSave);
        // Any answer other than the two trust values refuses the certificate.
        if (answer != client::kTrustOnce && answer != client::kTrustAlways) return nullptr;
        auto* trust = static_cast<svn_auth_cred_ssl_server_trust_t*>(
            apr_pcalloc(pool, sizeof(svn_auth_cred_ssl_server_trust_t)));
        trust->may_save = (canSave && answer == client::kTrustAlways) ? TRUE : FALSE;
        // Every failed check passed in is accepted at once, not only some of them.
        trust->accepted_failures = failures;
        *credentials = trust;
    } catch (...) {
        *credentials = nullptr;
    }
    return nullptr;
}

// Builds one line per known failure bit, in table order, joined with line feeds. UNKNOWNCA plus
// EXPIRED gives the "not issued" line, then the "expired" line. A value of 0, or bits outside the
// table, add nothing.
std::string CertificateFailureText(apr_uint32_t failures) {
    struct Reason {
        apr_uint32_t bit;
        const char* text;
    };
    static constexpr Reason kReasons[] = {
        {SVN_AUTH_SSL_UNKNOWNCA, "The certificate is not issued by a trusted authority."},
        {SVN_AUTH_SSL_CNMISMATCH, "The certificate hostname does not match."},
        {SVN_AUTH_SSL_NOTYETVALID, "The certificate is not yet valid."},
        {SVN_AUTH_SSL_EXPIRED, "The certificate has expired."},
        {SVN_AUTH_SSL_OTHER, "The certificate has an unknown error."},
    };
    std::string text;
    for (const auto& reason : kReasons) {
        if ((failures & reason.bit) == 0) continue;
        if (!text.empty()) text += '\n';
        text += reason.text;
    }
    return text;
}

}  // namespace harbrook::component
