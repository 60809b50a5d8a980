#pragma once

// Dialog resource 1013: a page of the options sheet (dialogs/options_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kOptionsPropPageId = 1013;

ui::DialogTemplate OptionsPropPageTemplate();

}  // namespace harbrook::resources
