#pragma once

// What the history dialog's row buttons do with one revision of its file,
// apart from the dialog so each can be tried on its own. Failures and
// questions are shown in message boxes over `parent`.

#include <string>

#include "provider/scc_provider.h"
#include "ui/window_types.h"

namespace harbrook::dialogs::history {

// "View": the file at `revision`, read through `recordPath` (the path the
// file log gives for that revision), in the view tool.
void ViewRevision(provider::CSccProvider& provider, const std::string& recordPath,
                  const std::string& revision, ui::Hwnd parent);

// "Annotate": the annotation of `recordPath` up to `revision` in the view
// tool.
void AnnotateRevision(provider::CSccProvider& provider, const std::string& recordPath,
                      const std::string& revision, ui::Hwnd parent);

// "Get (overwrite)": after the user's yes (and a checkout when the file is
// not checked out to the user), the working file `file` gets its content
// at `revision`. True when the file was replaced.
bool OverwriteWithRevision(provider::CSccProvider& provider, const std::string& file,
                           const std::string& revision, ui::Hwnd parent);

// "Change type": `type` is the MIME type list's text up to its first blank;
// "_unassigned_" removes the type. The change is committed.
void ChangeFileType(provider::CSccProvider& provider, const std::string& file,
                    const std::string& type, ui::Hwnd parent);

// "Solve conflict": the conflict editor for a conflicted file, a message
// otherwise.
void SolveConflict(provider::CSccProvider& provider, const std::string& file, ui::Hwnd parent);

}  // namespace harbrook::dialogs::history
