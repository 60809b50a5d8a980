#include "dialogs/file_prop_page.h"

#include <string>
#include <utility>

#include "resources/file_prop_page_template.h"

namespace harbrook::dialogs {

CFilePropPage::CFilePropPage(provider::CSccProvider& provider, std::string file)
    : ui::PropertyPage(resources::FilePropPageTemplate()),
      provider_(&provider),
      file_(std::move(file)) {}

}  // namespace harbrook::dialogs
