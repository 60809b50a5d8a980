#pragma once

// The dialog that asks for a repository login: the realm, the user name, the
// password and whether the login may be saved.

#include <string>

#include "ui/dialog.h"

namespace harbrook::provider {

inline constexpr int kLoginDialogId = 1850;
inline constexpr int kLoginRealm = 1851;
inline constexpr int kLoginUser = 1852;
inline constexpr int kLoginPassword = 1853;
inline constexpr int kLoginSave = 1854;
inline constexpr int kLoginRealmLabel = 1855;
inline constexpr int kLoginUserLabel = 1856;
inline constexpr int kLoginPasswordLabel = 1857;

class CLoginDialog : public ui::Dialog {
  public:
    // `maySave` false: the save box is shown disabled and stays clear.
    CLoginDialog(std::string realm, std::string user, bool maySave);

    // After OK: what the user gave.
    std::string user;
    std::string password;
    bool save = false;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    std::string realm_;
    bool maySave_;
};

}  // namespace harbrook::provider
