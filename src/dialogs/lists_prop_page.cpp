#include "dialogs/lists_prop_page.h"

#include <string>
#include <utility>

#include "resources/lists_prop_page_template.h"

namespace harbrook::dialogs {

CListsPropPage::CListsPropPage(provider::CSccProvider& provider)
    : ui::PropertyPage(resources::ListsPropPageTemplate()), provider_(&provider) {}

}  // namespace harbrook::dialogs
