#pragma once

// CHistoryDialog (resource 1001): a file's log, its project's history and
// the repository graph of its path; also a picker of a revision of a URL.

#include <optional>
#include <string>

#include "provider/scc_provider.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

// Runs the dialog modally over `parent` on the history of the working file
// `file`. True when "Get (overwrite)" replaced the file, so the IDE must
// load it again.
bool ShowFileHistoryDialog(provider::CSccProvider& provider, const std::string& file,
                           ui::Hwnd parent);

// Runs the dialog in its revision-picking mode on the history of `url`:
// the revision chosen with OK ("HEAD" when none was selected), nothing
// after a cancel.
std::optional<std::string> PickRevision(provider::CSccProvider& provider, const std::string& url,
                                        ui::Hwnd parent);

}  // namespace harbrook::dialogs
