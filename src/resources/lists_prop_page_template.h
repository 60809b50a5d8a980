#pragma once

// Dialog resource 1038: a page of the options sheet (dialogs/lists_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kListsPropPageId = 1038;

ui::DialogTemplate ListsPropPageTemplate();

}  // namespace harbrook::resources
