#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace harbrook::platform {

// $TMPDIR when it is set, else /tmp.
std::string TempRoot();

// A new, empty folder of our own under TempRoot(). Its name starts with the
// first three characters of the prefix, as temporary names always did.
std::optional<std::string> CreateUniqueTempFolder(std::string_view prefix);

// A temporary folder that removes itself with everything in it.
class TempFolder {
  public:
    static std::optional<TempFolder> Create(std::string_view prefix);
    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::string& Path() const { return path_; }
    // Hands the folder over: it is no longer removed.
    std::string Release();

  private:
    explicit TempFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

// Removes a file or a folder tree; true when nothing is left. Links are
// removed, never followed.
bool RemoveTree(const std::string& path);

// Whether anything is at `path`, a dangling link included (asked with
// lstat: a link is never followed).
bool IsOnDisk(const std::string& path);

// Renames `from` to `to` unless something (a dangling link included) is at
// `to`, which is never replaced; answers 0, or the errno of the failure
// (EEXIST when something is there). On a file system without an atomic
// no-replace rename the test and the rename are two steps.
int MoveWithoutReplacing(const std::string& from, const std::string& to);

// "Read-only" is the absence of the owner's write permission.
std::optional<bool> IsReadOnly(const std::string& path);  // nullopt when it does not exist
bool SetReadOnly(const std::string& path, bool readOnly);

// The name of an entry of `folder` as it is stored on disk: `name` itself when
// it exists, else an entry that matches it ignoring letter case.
std::optional<std::string> FindNameIgnoringCase(const std::string& folder, std::string_view name);

}  // namespace harbrook::platform
