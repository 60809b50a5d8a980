#pragma once

// The host's project file, kept as an IDE keeps the binding in its solution
// file: the strings the provider handed out at binding time, given back to
// it on every later open.

#include <optional>
#include <string>

namespace harbrook::host {

struct ProjectBinding {
    std::string localPath;
    std::string projectName;  // the module below the repository root
    std::string auxPath;      // the provider's own text (root, user, revision)
    std::string user;
};

// "local = <path>" lines and friends, one value per line; lines starting
// with "#" and blank lines are skipped. Null with `error` set when the file
// cannot be read or lacks the local path or the project name.
std::optional<ProjectBinding> ReadProjectFile(const std::string& path, std::string* error);

// Written to a temporary file beside `path` and renamed over it, so a
// failed write leaves the earlier binding. False with `error` set when a
// value holds a line break or the file cannot be written.
bool WriteProjectFile(const std::string& path, const ProjectBinding& binding, std::string* error);

// `--project` when given, else $HARBROOK_PROJECT, else "scchost.project" in
// the current folder.
std::string ProjectFilePath(const std::string& explicitPath);

}  // namespace harbrook::host
