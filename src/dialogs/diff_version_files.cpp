/*
 * Turns one chosen version of a file into a local file a compare tool can read. PrepareVersionFile
 * hands the working file back by its own path. For any other label it reads the content through
 * the provider, makes a fresh temporary folder, and writes the content there under the version's
 * label and the file's own name. PreparedVersion is move-only: a move hands the folder over, and
 * destruction or reassignment deletes it unless KeepFolder dropped it first. Failures come back as
 * an object of kind failed that carries an error text.
 */
#include "dialogs/diff_version_files.h"

#include <utility>

#include "infra/path_parts.h"
#include "infra/path_text.h"
#include "infra/texts.h"
#include "provider/last_error.h"
#include "tools/file_bytes.h"
#include "tools/version_files.h"

namespace harbrook::dialogs {

// The kind stays kFailed from its default initializer, and the file name stays empty.
PreparedVersion PreparedVersion::Failed(std::string error) {
    PreparedVersion prepared;
    prepared.error_ = std::move(error);
    return prepared;
}

PreparedVersion PreparedVersion::WorkingFile(std::string file) {
    PreparedVersion prepared;
    prepared.kind_ = Kind::kWorkingFile;
    prepared.file_ = std::move(file);
    return prepared;
}

PreparedVersion PreparedVersion::VersionFile(std::string folder, std::string file) {
    PreparedVersion prepared;
    prepared.kind_ = Kind::kVersionFile;
    prepared.folder_ = std::move(folder);
    prepared.file_ = std::move(file);
    return prepared;
}

// std::exchange empties the source's folder name, so only the moved-to object ever deletes the
// folder.
PreparedVersion::PreparedVersion(PreparedVersion&& other) noexcept
    : kind_(other.kind_),
      file_(std::move(other.file_)),
      folder_(std::exchange(other.folder_, std::string())),
      error_(std::move(other.error_)) {}

PreparedVersion& PreparedVersion::operator=(PreparedVersion&& other) noexcept {
    if (this != &other) {
        // The target's own folder is deleted first, so reassigning an object does not leave the
        // folder it held on disk. The self-move check keeps the folder from being deleted out from
        // under itself.
        RemoveFolder();
        kind_ = other.kind_;
        file_ = std::move(other.file_);
        folder_ = std::exchange(other.folder_, std::string());
        error_ = std::move(other.error_);
    }
    return *this;
}

PreparedVersion::~PreparedVersion() {
    RemoveFolder();
}

// Clearing the name after the attempt makes later calls, including the destructor's, do nothing,
// even when deletion failed.
bool PreparedVersion::RemoveFolder() {
    if (folder_.empty()) {
        return false;
    }
    const bool removed = infra::PathParts(folder_).Delete();
    folder_.clear();
    return removed;
}

namespace {

// The file's own name: a URL's last component is spelt with escapes.
std::string OwnName(const std::string& path) {
    const std::string name = infra::PathParts(path).Name();
    // A URL's last component is percent-decoded; for example, "a%20b.txt" becomes "a b.txt".
    return infra::IsURL(path) ? infra::DecodeUrlEscapes(name) : name;
}

}  // namespace

PreparedVersion PrepareVersionFile(provider::CSccProvider& provider, const std::string& path,
                                   const std::string& label) {
    if (label == "LOCAL") {
        // No content is read and no folder is made for the working file.
        return PreparedVersion::WorkingFile(path);
    }
    if (label.empty() || path.empty()) {
        return PreparedVersion::Failed(infra::Tr("No version is chosen."));
    }
    // The base is the working copy's pristine text, read as the client
    // reads it: a copy of administrative data would not hold it.
    const std::string revision = label == "LOCALBASE" ? std::string("BASE") : label;
    std::string content;
    if (!provider.CatFile(path, revision, content)) {
        // An empty file handed over would pass for the repository's version.
        return PreparedVersion::Failed(provider::LastErrorText());
    }
    const std::optional<infra::PathParts> folder = tools::MakeVersionFolder();
    if (!folder) {
        return PreparedVersion::Failed(infra::Tr("Cannot make a temporary folder."));
    }
    // The folder is owned from here on. A failed write returns Failed, which destroys prepared and
    // deletes the folder again.
    PreparedVersion prepared = PreparedVersion::VersionFile(
        folder->Full(), tools::VersionFilePath(*folder, label, OwnName(path)).Full());
    if (!tools::ReplaceFileBytes(prepared.File(), content)) {
        return PreparedVersion::Failed(infra::Tr("Cannot write the file version to ") +
                                       prepared.File());
    }
    return prepared;
}

}  // namespace harbrook::dialogs
