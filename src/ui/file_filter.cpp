/*
 * Parses a "label|patterns|label|patterns" filter string into labeled pattern lists, and adds a
 * default extension to a path whose last name has no dot.
 */
#include "ui/file_filter.h"

namespace harbrook::ui {
namespace {

// Keeps empty pieces: "a||b" gives "a", "", "b", and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(std::string_view filter) {
    std::vector<FileFilter> filters;
    const std::vector<std::string> parts = Split(filter, '|');
    // Takes parts in pairs; a trailing odd label is dropped and an empty label ends the list, so
    // "Text|*.txt||" stops at its empty third part.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty()) {
            break;
        }
        FileFilter entry;
        entry.label = parts[i];
        for (std::string& pattern : Split(parts[i + 1], ';')) {
            if (!pattern.empty()) {
                entry.patterns.push_back(std::move(pattern));
            }
        }
        filters.push_back(std::move(entry));
    }
    return filters;
}

std::string WithDefaultExtension(std::string path, std::string_view defaultExtension) {
    // Leading dots go, so ".txt" and "txt" act alike; a wildcard extension, an empty path or one
    // ending in '/' comes back unchanged.
    while (!defaultExtension.empty() && defaultExtension.front() == '.') {
        defaultExtension.remove_prefix(1);
    }
    if (path.empty() || defaultExtension.empty() ||
        defaultExtension.find_first_of("*?") != std::string_view::npos || path.back() == '/') {
        return path;
    }
    const size_t slash = path.rfind('/');
    const std::string_view name =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    // Only the last name counts, so "dir.v2/readme" still gets the extension.
    if (name.find('.') != std::string_view::npos) {
        return path;
    }
    path += '.';
    path += defaultExtension;
    return path;
}

}  // namespace harbrook::ui
