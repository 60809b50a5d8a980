#pragma once

#include <string>
#include <string_view>

namespace harbrook::platform {

// Letter-case folding of UTF-8 text for the comparisons that ignore case
// (file names as Windows compared them, names of settings). Bytes that are not
// valid UTF-8 are kept as they are, so folding never loses a character.
std::string FoldCase(std::string_view utf8);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

struct LessIgnoringCase {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace harbrook::platform
