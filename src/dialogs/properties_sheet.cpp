/*
 * Builds the options window. Every page gets the same provider, and the file page is created and
 * added first only when a file is given. ShowPropertiesSheet then runs the sheet modally on page
 * 0.
 */
#include "dialogs/properties_sheet.h"

#include <optional>
#include <string>
#include <utility>

#include "infra/texts.h"

namespace harbrook::dialogs {

CSccPropertiesSheet::CSccPropertiesSheet(provider::CSccProvider& provider,
                                         const std::optional<std::string>& file,
                                         std::string caption, int startPage)
    : ui::PropertySheet(std::move(caption), startPage),
      tools_(provider),
      options_(provider),
      lists_(provider),
      about_(provider) {
    if (file) {
        // Built in place in the optional member, so the page lives as long as the sheet that adds
        // it.
        file_.emplace(provider, *file);
        AddPage(*file_);
    }
    AddPage(tools_);
    AddPage(options_);
    AddPage(lists_);
    AddPage(about_);
}

void ShowPropertiesSheet(provider::CSccProvider& provider, const std::optional<std::string>& file,
                         ui::Hwnd parent) {
    CSccPropertiesSheet sheet(provider, file, infra::Tr("Vestrel Kelderry properties"), 0);
    sheet.DoModal(parent);
}

}  // namespace harbrook::dialogs
