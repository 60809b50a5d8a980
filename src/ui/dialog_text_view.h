#pragma once

#include <string>
#include <vector>

namespace harbrook::ui {

class Dialog;

// A dialog as lines of text, from its model: the caption and resource id,
// then each visible control with its id, kind, text or value, state, items
// and selection. The console shows it; the scripted host keeps it in its
// transcript. A property sheet shows its tabs and buttons and then the
// active page.
std::vector<std::string> RenderDialog(const Dialog& dialog);

}  // namespace harbrook::ui
