#pragma once

// CRightsPropPage (resource 1011), a page of the options sheet. About: the library's and the
// Subversion client's version texts, and the credits of the built-in viewer and editor.

#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

class CRightsPropPage final : public ui::PropertyPage {
  public:
    explicit CRightsPropPage(provider::CSccProvider& provider);

  protected:
    bool OnInitDialog() override;

  private:
    infra::RefPtr<provider::CSccProvider> provider_;
};

// The client's version text as the multi-line edit shows it: line ends as "\r\n" (a "\r\n"
// already there stays one), tabs as blanks.
std::string ClientVersionForDisplay(const std::string& version);

}  // namespace harbrook::dialogs
