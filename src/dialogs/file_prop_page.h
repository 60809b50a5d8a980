#pragma once

// CFilePropPage (resource 1008), a page of the options sheet. File information: the file's URL,
// revision, lock, line and versioned properties, which can be added, edited, removed and saved to a
// file.

#include <string>

#include "infra/ref_counted.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"

namespace harbrook::dialogs {

class CFilePropPage final : public ui::PropertyPage {
  public:
    CFilePropPage(provider::CSccProvider& provider, std::string file);

  private:
    infra::RefPtr<provider::CSccProvider> provider_;
    std::string file_;
};

}  // namespace harbrook::dialogs
