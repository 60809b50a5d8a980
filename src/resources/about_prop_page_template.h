#pragma once

// Dialog resource 1011: a page of the options sheet (dialogs/about_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kAboutPropPageId = 1011;

ui::DialogTemplate AboutPropPageTemplate();

}  // namespace harbrook::resources
