#include "dialogs/options_prop_page.h"

#include <string>
#include <utility>

#include "resources/options_prop_page_template.h"

namespace harbrook::dialogs {

CCvs2PropPage::CCvs2PropPage(provider::CSccProvider& provider)
    : ui::PropertyPage(resources::OptionsPropPageTemplate()), provider_(&provider) {}

}  // namespace harbrook::dialogs
