#include "file_walk.h"

#include <algorithm>
#include <filesystem>
#include <map>

namespace harbrook::host {

namespace {

namespace fs = std::filesystem;

bool IsAdministrativeFolder(const fs::path& name) {
    return name == ".svn" || name == "_svn";
}

void Walk(const fs::path& folder, std::map<std::string, bool>& found) {
    std::error_code error;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        std::error_code typeError;
        if (entry.is_directory(typeError) && !entry.is_symlink(typeError)) {
            if (IsAdministrativeFolder(entry.path().filename())) it.disable_recursion_pending();
            continue;
        }
        found.emplace(entry.path().string(), true);
    }
}

}  // namespace

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    std::string text = fs::absolute(path, error).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::vector<NamedFile> CollectFiles(const std::vector<std::string>& paths) {
    std::map<std::string, bool> found;
    for (const std::string& given : paths) {
        const std::string path = AbsolutePath(given);
        std::error_code error;
        if (fs::is_directory(path, error)) {
            Walk(path, found);
        } else {
            found[path] = false;
        }
    }
    std::vector<NamedFile> files;
    files.reserve(found.size());
    for (const auto& [path, walked] : found) files.push_back({path, walked});
    return files;
}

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
