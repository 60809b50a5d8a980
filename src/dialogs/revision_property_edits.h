#pragma once

// The history dialog's "Update log", "Update date" and "Update author": a
// revision's properties written through an address that still answers.
// Failures are shown in message boxes over `parent`.

#include <optional>
#include <string>

#include "provider/scc_provider.h"
#include "ui/window_types.h"

namespace harbrook::dialogs::history {

// The URL a record's revision properties are read and written through;
// nothing when no address answers.
std::optional<std::string> RevisionUrlForRecord(provider::CSccProvider& provider,
                                                const std::string& recordPath,
                                                const std::string& revision);

// Writes `text` (at most 16384 characters, carriage returns removed) as the
// log message of `revision`: the text written, nothing when nothing was.
std::optional<std::string> UpdateRevisionLog(provider::CSccProvider& provider,
                                             const std::string& recordPath,
                                             const std::string& revision, const std::string& text,
                                             ui::Hwnd parent);

// The user edits the revision's date: the date as the list shows it after
// the change (date, blank, time of day), nothing when nothing was written.
std::optional<std::string> UpdateRevisionDate(provider::CSccProvider& provider,
                                              const std::string& recordPath,
                                              const std::string& revision, ui::Hwnd parent);

// The user edits `currentAuthor`: the author written, nothing when nothing
// was.
std::optional<std::string> UpdateRevisionAuthor(provider::CSccProvider& provider,
                                                const std::string& recordPath,
                                                const std::string& revision,
                                                const std::string& currentAuthor, ui::Hwnd parent);

}  // namespace harbrook::dialogs::history
