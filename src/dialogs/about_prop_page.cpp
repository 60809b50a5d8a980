#include "dialogs/about_prop_page.h"

#include <string>
#include <utility>

#include "resources/about_prop_page_template.h"

namespace harbrook::dialogs {

CRightsPropPage::CRightsPropPage(provider::CSccProvider& provider)
    : ui::PropertyPage(resources::AboutPropPageTemplate()), provider_(&provider) {}

}  // namespace harbrook::dialogs
