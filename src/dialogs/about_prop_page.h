#pragma once

// CRightsPropPage (resource 1011), a page of the options sheet. About: the library's and the
// Subversion client's version texts.

#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

class CRightsPropPage final : public ui::PropertyPage {
  public:
    explicit CRightsPropPage(provider::CSccProvider& provider);

  private:
    infra::RefPtr<provider::CSccProvider> provider_;
};

}  // namespace harbrook::dialogs
