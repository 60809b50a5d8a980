#pragma once

// The differences between two files as GNU `diff -u` writes them.

#include <optional>
#include <string>

namespace harbrook::tanglefix {

// The unified diff of first against second (empty when they are equal).
// Nothing, with the reason in `error`, when `diff` is missing, cannot start
// or reports trouble.
std::optional<std::string> UnifiedDiff(const std::string& first, const std::string& second,
                                       std::string& error);

}  // namespace harbrook::tanglefix
