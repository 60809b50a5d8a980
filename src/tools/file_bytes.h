#pragma once

// Reading a file whole and replacing one without ever leaving it half
// written: the new bytes go to a file of their own beside it, which is then
// renamed over it.

#include <string>
#include <string_view>

#include "platform/unique_fd.h"

namespace harbrook::tools {

// The whole file, byte for byte; false when it cannot be read.
bool ReadFileBytes(const std::string& path, std::string& bytes);

// New bytes for `path`, staged in a new file beside it until Commit renames
// them into place; a staged file never committed is removed. The new file
// keeps the permission bits of the one it replaces, with the owner's write
// permission added (a read-only working file, locked in the repository, is
// made writable as it is rewritten); for a path that does not exist yet it
// gets the default mode of new files.
class StagedFile {
  public:
    explicit StagedFile(std::string path);
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // False when the file could not be made or written.
    bool Write(std::string_view bytes);
    // Flushes, closes and renames the staged file over the path.
    bool Commit();

  private:
    std::string path_;
    std::string stagedPath_;
    platform::UniqueFd fd_;
};

// Writes `bytes` over `path` through a StagedFile.
bool ReplaceFileBytes(const std::string& path, std::string_view bytes);

}  // namespace harbrook::tools
