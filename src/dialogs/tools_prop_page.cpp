#include "dialogs/tools_prop_page.h"

#include <string>
#include <utility>

#include "resources/tools_prop_page_template.h"

namespace harbrook::dialogs {

CCvsPropPage::CCvsPropPage(provider::CSccProvider& provider)
    : ui::PropertyPage(resources::ToolsPropPageTemplate()), provider_(&provider) {}

}  // namespace harbrook::dialogs
