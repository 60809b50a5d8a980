#pragma once

// CAdvancedGetDialog (resource 1034): what "Get Latest" does with the
// selected files: update them to a revision, remove them from the
// repository, make a tag or branch of their line, switch them to another
// line, or merge changes into them. It shows and edits the project's
// repository binding and checks the choice before it closes with OK.
// CAdvancedGetWarningDialog (resource 1060) may come first: an IDE that asks
// for changed files before the get may not apply the options.

#include "provider/provider_types.h"
#include "provider/scc_provider.h"
#include "ui/window_types.h"

namespace harbrook::dialogs {

// Runs the dialog modally over `parent` for the provider's open project.
// The dialog starts from `record` when it is filled (the binding is always
// read anew), else from the defaults. On OK `record` takes the dialog's
// values with `filled` set, and the answer is true; on Cancel (also after
// the box when the project has no repository URL) `record` is left as it
// was and the answer is false. With `warnFirst` the warning dialog comes
// first unless "/DIALOG/ADVGETWARN" is "1".
bool ShowAdvancedGetDialog(provider::CSccProvider& provider, provider::AdvancedGetOptions& record,
                           bool warnFirst, ui::Hwnd parent);

}  // namespace harbrook::dialogs
