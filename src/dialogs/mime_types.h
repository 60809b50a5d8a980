#pragma once

// The file types offered by the history dialog's type box: "_unassigned_"
// (no svn:mime-type at all), then the types in alphabetical order, most of
// them followed, after blanks, by the file extensions usually given that
// type. Only the text before the first blank is a type.

#include <span>
#include <string>
#include <string_view>

namespace harbrook::dialogs {

inline constexpr std::string_view kUnassignedType = "_unassigned_";

// The items as the box lists them.
std::span<const char* const> MimeTypeItems();

// An item's text up to its first blank.
std::string MimeTypeOfItem(std::string_view item);

// The index of the first item whose type equals `type` without regard to
// letter case; 0 ("_unassigned_") when `type` is empty or none matches.
int MimeTypeItemIndex(std::string_view type);

}  // namespace harbrook::dialogs
