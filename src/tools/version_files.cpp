/*
 * Names and places the version files of a file. Each set gets a fresh temporary folder, and
 * OwnFileName undoes the label prefix that VersionFileName adds.
 */
#include "tools/version_files.h"

namespace harbrook::tools {

std::optional<infra::PathParts> MakeVersionFolder() {
    infra::PathParts folder;
    if (!folder.MakeTempFolder()) {
        return std::nullopt;
    }
    return folder;
}

std::string VersionFileName(const std::string& label, const std::string& fileName) {
    return label + "_" + fileName;
}

infra::PathParts VersionFilePath(const infra::PathParts& folder, const std::string& label,
                                 const std::string& fileName) {
    // Joined with "/" whatever the folder's text: folder /tmp/v1, label HEAD and file a.c give
    // /tmp/v1/HEAD_a.c.
    return infra::PathParts(folder.Full() + "/" + VersionFileName(label, fileName));
}

std::string OwnFileName(const std::string& path, const std::string& label) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (label.empty() || label == "LOCAL") {
        return name;
    }
    const size_t prefix = label.size() + 1;
    // Only the length of "<label>_" is dropped, so "HEAD_main.c" with label HEAD gives "main.c".
    return name.size() < prefix ? std::string() : name.substr(prefix);
}

}  // namespace harbrook::tools
