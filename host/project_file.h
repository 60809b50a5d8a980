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

// "local = <path>" lines and friends, one value per line, the value being
// everything after " = " up to the line ending ("\r\n" too); lines starting
// with "#" and blank lines are skipped, so are keys the host does not know.
// Null with `error` set when the file cannot be read, a line has no " = "
// (one ending in " =" is a key with an empty value, as an editor that
// takes trailing blanks leaves it),
// a key comes twice, a value is longer than the provider's buffer for it
// takes, or the local path or the project name is missing.
std::optional<ProjectBinding> ReadProjectFile(const std::string& path, std::string* error);

// Written to a fresh temporary file beside `path`, synced, renamed over it
// and the folder synced, so a failed write or a crash leaves the earlier
// binding or the new one whole. False with `error` set when a value holds a
// line break or the file cannot be written.
bool WriteProjectFile(const std::string& path, const ProjectBinding& binding, std::string* error);

// `--project` when given, else $HARBROOK_PROJECT, else "scchost.project" in
// the current folder.
std::string ProjectFilePath(const std::string& explicitPath);

}  // namespace harbrook::host
