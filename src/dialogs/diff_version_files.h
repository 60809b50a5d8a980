#pragma once

// Turning one version of a file (the working file, its base, the newest
// repository version or a revision) into a local file a compare tool can
// read. Every version but the working file is written into a temporary
// folder of its own, which the prepared object owns.

#include <string>

#include "provider/scc_provider.h"

namespace harbrook::dialogs {

class PreparedVersion {
  public:
    enum class Kind { kFailed = 0, kWorkingFile = 1, kVersionFile = 2 };

    PreparedVersion() = default;
    static PreparedVersion Failed(std::string error);
    static PreparedVersion WorkingFile(std::string file);
    static PreparedVersion VersionFile(std::string folder, std::string file);

    PreparedVersion(PreparedVersion&& other) noexcept;
    PreparedVersion& operator=(PreparedVersion&& other) noexcept;
    PreparedVersion(const PreparedVersion&) = delete;
    PreparedVersion& operator=(const PreparedVersion&) = delete;
    // Removes a version file's folder unless it was kept.
    ~PreparedVersion();

    Kind GetKind() const { return kind_; }
    bool Succeeded() const { return kind_ != Kind::kFailed; }
    bool IsVersionFile() const { return kind_ == Kind::kVersionFile; }
    // The file to hand over; empty after a failure.
    const std::string& File() const { return file_; }
    // Why the preparation failed.
    const std::string& Error() const { return error_; }
    // The version file's temporary folder (empty for the working file).
    const std::string& Folder() const { return folder_; }

    // Removes the version file's folder with everything in it now; true
    // when there was one and it went.
    bool RemoveFolder();
    // Leaves the folder on disk for good: a tool that was not waited for
    // may still read the file.
    void KeepFolder() { folder_.clear(); }

  private:
    Kind kind_ = Kind::kFailed;
    std::string file_;
    std::string folder_;
    std::string error_;
};

// `label` is "LOCAL", "HEAD", "LOCALBASE" or a revision number; `path` is
// the working path or URL the version belongs to. A working path's
// revisions are read through the path itself, so that the client follows
// the file's own history back across renames.
PreparedVersion PrepareVersionFile(provider::CSccProvider& provider, const std::string& path,
                                   const std::string& label);

}  // namespace harbrook::dialogs
