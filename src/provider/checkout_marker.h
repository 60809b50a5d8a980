#pragma once

// The checkout marker file of a working-copy folder: the names of its files
// that are checked out (concurrently, and locked ones too unless the
// settings say otherwise). The status engine reads it; checkout, check-in
// and undo-checkout change it. Its place comes from CWcLayout.
//
// Content: bare names, each followed by "\n\r", in ascending order ignoring
// letter case; names compare ignoring case everywhere. Read back, every run
// of "\n" and "\r" separates two names and empty pieces are none, so a file
// written by hand with other line ends reads the same.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/text_case.h"

namespace harbrook::provider {

inline constexpr char kCheckoutMarkerFileName[] = "vestrel.harbrook";

using MarkerNames = std::set<std::string, platform::LessIgnoringCase>;

// The names `file` lists; a missing or unreadable file lists none.
MarkerNames ReadCheckoutMarker(const std::string& file);

// Replaces `file` with `names` (an empty set gives a zero-length file). The
// text goes to a new file beside it that is then renamed over it, so a
// failed write leaves the old file whole. False (with a debug-log line) when
// it was not replaced.
bool WriteCheckoutMarker(const std::string& file, const MarkerNames& names);

// Whether `name` can be kept in a marker file: a line end inside it would
// read back as two names (or none).
bool IsMarkableName(const std::string& name);

// What checking out (`checkout`) or checking in / undoing the files `names`
// of `folder` does to the folder's marker file `file`: on checkout each name
// is added and the file's read-only attribute cleared, otherwise each name
// is removed. The names in `lockedNames` are left out of the file unless
// `recordLocked`. Names that cannot be kept are left out with a debug-log
// line. Nothing happens without a folder or names. Without a marker file
// (the folder has no place for one) only the attributes change. Failures are
// silent (nothing read, or nothing written).
void UpdateCheckoutMarkerFile(const std::optional<std::string>& file, const std::string& folder,
                              const std::vector<std::string>& names, bool checkout,
                              const std::vector<std::string>& lockedNames, bool recordLocked);

}  // namespace harbrook::provider
