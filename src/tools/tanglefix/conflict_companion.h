#pragma once

// Telling a conflict from a plain comparison. The library starts tanglefix
// with the conflicted file and the repository's side of the conflict; the
// only sign of that is where the second file lies and what it is called, so
// the rule is narrow: a plain comparison must never open an editor.

#include <filesystem>
#include <string_view>

namespace harbrook::tanglefix {

// Whether `other` is named as one of the files Subversion leaves beside the
// conflicted file `merged`: merged's name, ".", an optional "<n>." (when the
// plain name was taken), one of "r<digits>", "mine", "working",
// "merge-left.r<digits>", "merge-right.r<digits>", and merged's own
// extension again when the working copy keeps extensions (`f.c.r5.c`).
bool IsConflictCompanionName(std::string_view mergedName, std::string_view otherName);

// The name rule, and both files in the same folder.
bool IsConflictCompanion(const std::filesystem::path& merged, const std::filesystem::path& other);

}  // namespace harbrook::tanglefix
