#pragma once

// Version files: copies of a file's other versions (a revision, HEAD, the
// base) that the compare and view tools are given. Each set lives in a new
// temporary folder, and a copy is named "<label>_<file name>", so that a
// tool's title, and the "%file_name" of a compare template, can give the
// file's own name back.

#include <optional>
#include <string>

#include "infra/path_parts.h"

namespace harbrook::tools {

// A new, empty temporary folder for a set of version files; nothing when
// none could be made.
std::optional<infra::PathParts> MakeVersionFolder();

// "<label>_<fileName>".
std::string VersionFileName(const std::string& label, const std::string& fileName);

// The version file of `fileName` at `label` inside `folder`.
infra::PathParts VersionFilePath(const infra::PathParts& folder, const std::string& label,
                                 const std::string& fileName);

// The file's own name behind `path`: the text after its last "/" (all of
// it without one), less the "<label>_" a version file's name starts with
// when `label` names a version (neither empty nor "LOCAL", the working
// file's label). A name shorter than that gives "".
std::string OwnFileName(const std::string& path, const std::string& label);

}  // namespace harbrook::tools
