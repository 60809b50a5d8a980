#pragma once

// Dialog resource 1008: a page of the options sheet (dialogs/file_prop_page.h).

#include "ui/dialog_template.h"

namespace harbrook::resources {

inline constexpr int kFilePropPageId = 1008;

ui::DialogTemplate FilePropPageTemplate();

}  // namespace harbrook::resources
