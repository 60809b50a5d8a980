#pragma once

// The files an IDE would name: the paths a person gave, folders opened up
// into the files below them.

#include <optional>
#include <string>
#include <vector>

namespace harbrook::host {

// Absolute paths, each once, in byte order. A folder gives every file below
// it, skipping working-copy administrative folders; a path that does not
// exist is kept as it is (the provider may know it). `walked` tells whether
// a name came from a folder walk rather than from the user. Null with
// `error` set when a walk fails part-way (a folder this user may not read
// is skipped, not a failure): a list with files missing is no answer.
struct NamedFile {
    std::string path;
    bool walked = false;
};
std::optional<std::vector<NamedFile>> CollectFiles(const std::vector<std::string>& paths,
                                                   std::string* error);

// `path` made absolute against the current folder, lexically normal, with no
// trailing "/".
std::string AbsolutePath(const std::string& path);

// How a path is shown: relative to the current folder when it lies below
// it, else as it is.
std::string DisplayPath(const std::string& path);

}  // namespace harbrook::host
