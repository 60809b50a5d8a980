#pragma once

// CSccPropertiesSheet: the library's options window. Its pages edit the
// settings, the known repository roots and modules, show one file's
// information and properties, and the version texts. Only pages that were
// shown write their values (OK or Apply); Cancel writes nothing.

#include <optional>
#include <string>

#include "dialogs/about_prop_page.h"
#include "dialogs/file_prop_page.h"
#include "dialogs/lists_prop_page.h"
#include "dialogs/options_prop_page.h"
#include "dialogs/tools_prop_page.h"
#include "provider/scc_provider.h"
#include "ui/property_sheet.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

class CSccPropertiesSheet final : public ui::PropertySheet {
  public:
    // The file page comes first, and only, when `file` is given.
    CSccPropertiesSheet(provider::CSccProvider& provider, const std::optional<std::string>& file,
                        std::string caption, int startPage);

  private:
    std::optional<CFilePropPage> file_;
    CCvsPropPage tools_;
    CCvs2PropPage options_;
    CListsPropPage lists_;
    CRightsPropPage about_;
};

// Runs the sheet modally over `parent` with the caption "Vestrel Kelderry
// properties" (translated), on its first page.
void ShowPropertiesSheet(provider::CSccProvider& provider, const std::optional<std::string>& file,
                         ui::Hwnd parent);

}  // namespace harbrook::dialogs
