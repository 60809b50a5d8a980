#pragma once

// Emptying, removing and copying folder trees. Links inside a tree are never
// followed: removing one removes the link, copying one makes the same link.

#include <functional>
#include <string>

namespace harbrook::infra {

// Empties `folder`: every entry that is not a folder is unlinked (read-only
// or not); sub-folders go with their trees when `recursive`, and stay
// otherwise. True only when every deletion succeeded; a folder that cannot
// be listed (missing, not a folder, a link) gives false.
bool DeleteFolderContents(const std::string& folder, bool recursive);

// DeleteFolderContents(folder, true) and then the folder itself; true only
// when both succeed.
bool RemoveFolderTree(const std::string& folder);

// Told the source path of each file a tree copy could not copy; the copy
// goes on with the next entry.
using FileCopyFailed = std::function<void(const std::string& sourceFile)>;

// Copies the tree of `source` into the existing folder `destination`: each
// sub-folder is made anew (one that cannot be made, also because it is
// already there, ends the copy with false), files are copied over whatever
// is there with their permission bits and modification time, and each
// folder gets the permission bits of its source once its content is in.
// A file that cannot be copied goes to `onFailure` (may be empty) and does
// not stop the copy. True when the source's entries were all gone through,
// also when the source cannot be listed at all.
bool CopyFolderTree(const std::string& source, const std::string& destination,
                    const FileCopyFailed& onFailure);

// What the warning box of a failed file copy says (translated), with the
// file's path after it, and its caption.
std::string TreeCopyWarningText(const std::string& sourceFile);
const char* TreeCopyWarningCaption();

}  // namespace harbrook::infra
