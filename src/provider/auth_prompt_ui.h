#pragma once

// The user interface of repository authentication: the client's prompt asks
// through it for a login and for trust in a server certificate, over the
// IDE's window. Under a host without a user both are refused.

#include <cstdint>
#include <string>

#include "platform/com_object.h"
#include "provider/client/svn_auth.h"
#include "ui/window_types.h"

namespace harbrook::provider {

class CAuthPromptUi final : public platform::ComObject<client::IAuthPromptUi> {
  public:
    // `owner`: the window the questions are shown over (0: none). The prompt
    // outlives the provider, so a window that is gone by then is not used.
    explicit CAuthPromptUi(ui::Hwnd owner) : owner_(owner) {}

    bool PromptLogin(const std::string& realm, std::string& user, std::string& password,
                     bool maySave, bool& save) override;
    // Yes: always (only when the answer may be saved), No: this time, the
    // default Cancel: reject. Without saving: Yes this time, default No.
    int32_t TrustServerCertificate(const std::string& realm, const std::string& host,
                                   const std::string& failures, bool maySave) override;

  private:
    ui::Hwnd Owner() const;

    const ui::Hwnd owner_;
};

}  // namespace harbrook::provider
