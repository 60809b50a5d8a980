/*
 * Turns the paths a user names into one list of absolute file paths, with folders opened up into
 * the files below them, and turns absolute paths back into short ones for display. CollectFiles
 * makes each path absolute, hands folders to Walk, and gathers every name into a single std::map
 * keyed by path. That map drops duplicates, sorts the result in byte order, and holds the flag
 * saying whether a name came from a walk. DisplayPath does the reverse of AbsolutePath for output,
 * relative to the current folder.
 */
#include "file_walk.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace harbrook::host {

namespace {

namespace fs = std::filesystem;

// Only the last part of the path is compared, so a folder with one of these names is matched at
// any depth.
bool IsAdministrativeFolder(const fs::path& name) {
    return name == ".svn" || name == "_svn";
}

// False with `error` set when the walk cannot go on: the files found up to
// there are not all there are.
bool Walk(const fs::path& folder, std::map<std::string, bool>& found, std::string* error) {
    // An error from the constructor stops the loop before its first pass, and Walk then reports
    // the folder with no "stopped after" part.
    std::error_code walkError;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        walkError);
    std::string last;
    for (; !walkError && it != fs::recursive_directory_iterator(); it.increment(walkError)) {
        const fs::directory_entry& entry = *it;
        last = entry.path().string();
        std::error_code typeError;
        // A symbolic link to a folder is recorded as a name and not entered, because the iterator
        // is not asked to follow directory links.
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) {
            // Keeps the iterator from descending into the administrative folder, so nothing below
            // it is found.
            if (IsAdministrativeFolder(entry.path().filename())) it.disable_recursion_pending();
            continue;
        }
        // emplace keeps an entry that is already there, while CollectFiles assigns false for a
        // path the user named. For example, given "a/x" and "a" in either order, "a/x" ends up
        // with walked false.
        found.emplace(last, true);
    }
    if (!walkError) return true;
    *error = "cannot walk " + folder.string() +
             (last.empty() ? std::string() : " (stopped after " + last + ")") + ": " +
             walkError.message();
    return false;
}

}  // namespace

// Trailing separators are stripped down to a single character, so "src/" under "/home/u" becomes
// "/home/u/src" and the root "/" stays "/".
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    std::string text = fs::absolute(path, error).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::optional<std::vector<NamedFile>> CollectFiles(const std::vector<std::string>& paths,
                                                   std::string* error) {
    std::map<std::string, bool> found;
    for (const std::string& given : paths) {
        const std::string path = AbsolutePath(given);
        std::error_code typeError;
        // If the type check fails, the path is treated as not being a folder and is kept as given.
        if (fs::is_directory(path, typeError)) {
            // A failed walk discards everything found so far, including earlier operands.
            if (!Walk(path, found, error)) return std::nullopt;
        } else {
            found[path] = false;
        }
    }
    std::vector<NamedFile> files;
    files.reserve(found.size());
    // Iterating the map yields the paths in byte order, each one only once.
    for (const auto& [path, walked] : found) files.push_back({path, walked});
    return files;
}

// Shortens a path only when it lies strictly below the current folder. With "/home/u" as the
// current folder, "/home/u/src/a.c" becomes "src/a.c". "/home/u2/a.c" fails the separator check
// and is left unchanged, as is "/home/u" itself.
std::string DisplayPath(const std::string& path) {
    std::error_code error;
    const std::string here = fs::current_path(error).string();
    if (!error && path.size() > here.size() + 1 && path.compare(0, here.size(), here) == 0 &&
        path[here.size()] == '/') {
        return path.substr(here.size() + 1);
    }
    return path;
}

}  // namespace harbrook::host
