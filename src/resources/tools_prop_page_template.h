#pragma once

// Dialog resource 1009: a page of the options sheet (dialogs/tools_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kToolsPropPageId = 1009;

ui::DialogTemplate ToolsPropPageTemplate();

}  // namespace harbrook::resources
