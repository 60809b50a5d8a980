#pragma once

// CListsPropPage (resource 1038), a page of the options sheet. Known lists: the repository roots
// and modules the connect dialog offers.

#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

class CListsPropPage final : public ui::PropertyPage {
  public:
    explicit CListsPropPage(provider::CSccProvider& provider);

  private:
    infra::RefPtr<provider::CSccProvider> provider_;
};

}  // namespace harbrook::dialogs
