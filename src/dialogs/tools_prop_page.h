#pragma once

// CCvsPropPage (resource 1009), a page of the options sheet. Tools: the programs the library starts
// (the Subversion GUI, compare, conflict and view tools) and their command templates.

#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

class CCvsPropPage final : public ui::PropertyPage {
  public:
    explicit CCvsPropPage(provider::CSccProvider& provider);

  private:
    infra::RefPtr<provider::CSccProvider> provider_;
};

}  // namespace harbrook::dialogs
