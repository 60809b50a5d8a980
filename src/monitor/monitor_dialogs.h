#pragma once

// The two dialogs of the monitor: the removals or the renames found, with
// check boxes, applied to the repository on OK. Each works on a provider of
// its own, made for it and released after it.

namespace harbrook::monitor {

// Show the dialog modally, without an owner, over the tables as they are
// now; answer how it ended (IDOK, IDCANCEL).
int ShowRemoveFilesDialog();
int ShowRenameFilesDialog();

}  // namespace harbrook::monitor
