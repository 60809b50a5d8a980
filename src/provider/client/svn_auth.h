#pragma once

// Authentication: a context is named by a cookie (ISvnClient::UseAuth) and is
// valid in the whole process. A prompt object bound to a cookie asks the user
// for that context through the provider's user interface.
//
// A context lives while a client object selects it or a hold on it
// (ISvnAuthHolds) exists. When the last of them goes, so does the context:
// the logins it learnt are wiped and its cookie is unknown from then on.

#include <cstdint>
#include <string>

#include "platform/com_object.h"
#include "platform/guid.h"

namespace harbrook::client {

using platform::Guid;
using platform::GuidLiteral;
using platform::IUnknown;

// Implemented by the provider over its user-interface host. Called on the
// thread of the running client call. A method that throws counts as a refusal.
class IAuthPromptUi : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{E73F3453-1C93-4E68-95CB-361B551A0395}");

    // Asks for a user name (offered in `user`) and a password for the realm.
    // `maySave`: whether the answer may be remembered on disk; `save` tells
    // whether the user wants that. False when the user cancels.
    virtual bool PromptLogin(const std::string& realm, std::string& user, std::string& password,
                             bool maySave, bool& save) = 0;
    // A server certificate failed the checks described in `failures` (one
    // reason per line). Answers a CertificateTrust value.
    virtual int32_t TrustServerCertificate(const std::string& realm, const std::string& host,
                                           const std::string& failures, bool maySave) = 0;

  protected:
    ~IAuthPromptUi() = default;
};

// The prompt object of a context. Without a user interface set, every prompt
// is refused at once and the call fails with an authentication error.
class ISvnAuthPrompt : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{4F4C6266-6A93-41D3-81F5-C1CCEF4017D3}");

    // The interface the prompts go to (null: none). The prompt keeps a reference.
    virtual void SetUi(IAuthPromptUi* ui) = 0;
    // Makes this object the prompt of the context; the context keeps a
    // reference, so the caller may release it. Throws for an unknown cookie.
    virtual void Bind(int32_t cookie) = 0;

  protected:
    ~ISvnAuthPrompt() = default;
};

// Answered by the client object, for whoever keeps a cookie beyond the
// client objects that select it (a project's session record).
class ISvnAuthHolds : public IUnknown {
  public:
    static constexpr Guid kIid = GuidLiteral("{99131393-67CB-48E1-AE41-047B066F3440}");

    // A hold on the context of `cookie`, which stays until the returned
    // object is released. Throws E_INVALIDARG for a cookie no context has.
    virtual platform::ComPtr<IUnknown> HoldAuth(int32_t cookie) = 0;

  protected:
    ~ISvnAuthHolds() = default;
};

}  // namespace harbrook::client
