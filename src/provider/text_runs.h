#pragma once

// Cutting stored text (property values, definitions) into lines and fields.

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::provider {

// The runs of `text` made of characters not in `separators`: the text cut at
// every run of separators, with no empty pieces.
std::vector<std::string> SplitAtRuns(std::string_view text, std::string_view separators);

}  // namespace harbrook::provider
