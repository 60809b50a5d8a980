#pragma once

// Dialog resource 1011: the About page of the options sheet (dialogs/about_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kAboutPropPageId = 1011;

inline constexpr int kAboutPluginVersion = 1133;
inline constexpr int kAboutClientVersion = 1041;

ui::DialogTemplate AboutPropPageTemplate();

}  // namespace harbrook::resources
