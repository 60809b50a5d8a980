#pragma once

// CDiffDialog (resource 1002): the user picks up to three files and a
// version of each (the working file, its base, the newest repository
// version or a revision from its history) and a compare tool; GO turns each
// version into a local file and hands them to the tool.

#include <string>
#include <vector>

#include "provider/scc_provider.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

// Runs the dialog modally over `parent` for `file` (a working path or a
// URL). `revisions` are the two or three revisions chosen in the history
// dialog, in its list's order (empty from the IDE's compare command).
void ShowDiffDialog(provider::CSccProvider& provider, const std::string& file,
                    const std::vector<std::string>& revisions, ui::Hwnd parent);

}  // namespace harbrook::dialogs
