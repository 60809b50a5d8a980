#pragma once

// The files of a request, grouped by folder: every file command works folder
// by folder (one client call, one marker file, one status refresh each).

#include <map>
#include <string>
#include <vector>

namespace harbrook::provider {

// Folder (normalised, no trailing slash) to the names of the request's files
// in it, in request order. Folders in ascending byte order.
using FolderGroups = std::map<std::string, std::vector<std::string>>;

// Each path is normalised and split into folder and name by infra::PathParts.
// A file named twice (same normalised path) is taken once, where it first
// came. A path without a name part ("", "/", a bare word) names no file and
// is left out.
FolderGroups GroupByFolder(const std::vector<std::string>& paths);

// The full path of a group's file: its folder, a slash and its name.
std::string GroupFilePath(const std::string& folder, const std::string& name);

}  // namespace harbrook::provider
