#pragma once

// CCvs2PropPage (resource 1013), a page of the options sheet. Options: the switches and choices of
// the library's behaviour.

#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

class CCvs2PropPage final : public ui::PropertyPage {
  public:
    explicit CCvs2PropPage(provider::CSccProvider& provider);

  private:
    infra::RefPtr<provider::CSccProvider> provider_;
};

}  // namespace harbrook::dialogs
