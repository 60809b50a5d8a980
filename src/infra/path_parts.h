#pragma once

// The one value every local path goes through: parsed once into a folder part
// and a name part, whatever separators it came with (backslashes from the IDE,
// doubled or trailing slashes from callers that join by hand).

#include <string>
#include <string_view>

#include "infra/folder_tree.h"

namespace harbrook::infra {

class PathParts {
  public:
    PathParts() = default;
    // Every "\" becomes "/", runs of "/" become one, one trailing "/" goes;
    // the text is split at its last "/". A text without "/" is all folder
    // part, with an empty name part.
    explicit PathParts(std::string_view path);

    const std::string& Folder() const { return folder_; }
    const std::string& Name() const { return name_; }
    // Folder part, "/", name part; the slash is there even when a part is
    // empty ("/" for the root, "name/" for a bare name).
    std::string Full() const;

    // Whether the full form names anything on disk (a link counts by what it
    // points to). False when both parts are empty; never fails.
    bool Exists() const;
    // Whether the full form is a folder (ask Exists first).
    bool IsFolder() const;

    // Makes the folder and every missing parent (mode 0777 less the umask);
    // answers Exists() at the end. An existing path answers whether it is a
    // folder.
    bool CreateFolders() const;
    // Becomes a new, empty, uniquely named folder in the user's temporary
    // folder; false when none could be made.
    bool MakeTempFolder();
    // A folder goes with its whole tree, anything else is unlinked.
    bool Delete() const;
    // Copies this folder's tree into `destination` (made when missing); see
    // CopyFolderTree.
    bool CopyTo(const PathParts& destination, const FileCopyFailed& onFailure) const;

    // Rewrites every component in the letter case stored on disk (the exact
    // name when it exists, else an entry that matches it ignoring case);
    // components not found stay as written. True when the name part is not
    // empty.
    bool CorrectCaseFromDisk();

  private:
    std::string folder_;
    std::string name_;
};

}  // namespace harbrook::infra
