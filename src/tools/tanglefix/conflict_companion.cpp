/*
 * Decides by name whether a second file is one of the files Subversion leaves beside a conflicted
 * file. The name test removes merged's name and a dot from the other name. It then matches what is
 * left against the conflict forms, first as it stands and then with merged's extension cut off its
 * end. The path test also requires both folders to be the same folder on disk.
 */
#include "tools/tanglefix/conflict_companion.h"

#include <string>
#include <system_error>

namespace harbrook::tanglefix {
namespace {

// Only ASCII digits count, and an empty text does not.
bool AllDigits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsRevisionSuffix(std::string_view suffix) {
    return suffix.size() > 1 && suffix[0] == 'r' && AllDigits(suffix.substr(1));
}

bool IsConflictSuffix(std::string_view suffix) {
    // A second conflict on the same file gets "<n>." in front, because the
    // first one's files may still be there.
    if (const size_t dot = suffix.find('.');
        dot != std::string_view::npos && AllDigits(suffix.substr(0, dot))) {
        suffix.remove_prefix(dot + 1);
    }
    if (suffix == "mine" || suffix == "working" || IsRevisionSuffix(suffix)) {
        return true;
    }
    for (const std::string_view merge : {"merge-left.", "merge-right."}) {
        if (StartsWith(suffix, merge)) {
            return IsRevisionSuffix(suffix.substr(merge.size()));
        }
    }
    return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent; "." makes it compare as the current folder.
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

bool IsConflictCompanionName(std::string_view mergedName, std::string_view otherName) {
    // otherName must be longer than mergedName plus the dot, so an empty suffix is refused here.
    if (mergedName.empty() || otherName.size() <= mergedName.size() + 1 ||
        !StartsWith(otherName, mergedName) || otherName[mergedName.size()] != '.') {
        return false;
    }
    const std::string_view suffix = otherName.substr(mergedName.size() + 1);
    if (IsConflictSuffix(suffix)) {
        return true;
    }
    const std::string extension = std::filesystem::path(mergedName).extension().string();
    // For merged "f.c" and other "f.c.r5.c", the suffix "r5.c" ends with ".c", and "r5" then
    // passes. An extension that is only "." is refused.
    if (extension.size() < 2 || suffix.size() <= extension.size() ||
        suffix.substr(suffix.size() - extension.size()) != extension) {
        return false;
    }
    return IsConflictSuffix(suffix.substr(0, suffix.size() - extension.size()));
}

bool IsConflictCompanion(const std::filesystem::path& merged, const std::filesystem::path& other) {
    if (!IsConflictCompanionName(merged.filename().string(), other.filename().string())) {
        return false;
    }
    std::error_code error;
    // Folders are compared as files on disk, so "." and a path to the same folder match. Any error
    // from the check means the files are not companions.
    return std::filesystem::equivalent(FolderOf(merged), FolderOf(other), error) && !error;
}

}  // namespace harbrook::tanglefix
