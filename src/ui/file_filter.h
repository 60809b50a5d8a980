#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace harbrook::ui {

struct FileFilter {
    std::string label;
    std::vector<std::string> patterns;  // "*.exe"
};

// "Executable files (*.exe)|*.exe|All files|*.*||": label and patterns
// (separated by ";") in pairs, ended by an empty label.
std::vector<FileFilter> ParseFileFilter(std::string_view filter);

// A chosen file name without an extension gets the default one ("exe" or
// ".exe"); a default with wildcards ("*.*") adds nothing.
std::string WithDefaultExtension(std::string path, std::string_view defaultExtension);

}  // namespace harbrook::ui
