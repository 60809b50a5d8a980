#pragma once

// Where a working copy keeps what. The one place that knows the layout of
// working copies: no other code builds a path inside an administrative
// folder.
//
// A working copy has one administrative folder, at its root (its database,
// "wc.db", lives there); a folder belongs to a working copy when the
// working copy's database has it as a versioned folder, which only the
// client can say. Files the provider keeps per working-copy folder (the
// checkout marker file) live inside the root's administrative folder, in a
// tree of their own that mirrors the working copy's folders:
//
//   <root>/<admin>/harbrook/<file>              for the root itself
//   <root>/<admin>/harbrook/+a/+b/<file>        for <root>/a/b
//
// Each folder level carries a "+" before its name, so that a folder of the
// working copy can never have the name of one of the files. Subversion's
// update and cleanup leave this tree alone, and it moves with the working
// copy.

#include <optional>
#include <string>
#include <string_view>

#include "platform/com_object.h"
#include "provider/client/svn_client.h"

namespace harbrook::provider {

class CWcLayout {
  public:
    // `adminName` is the administrative folder name in force (".svn" or
    // "_svn"); the client answers through its working-copy context, which it
    // renews between bursts of calls. A null client fails every question
    // with E_POINTER.
    CWcLayout(platform::ComPtr<client::ISvnWorkingCopy> workingCopy, std::string adminName);

    // Whether `folder` is a versioned folder of a working copy (not merely a
    // folder inside one). Throws ComError when the client fails.
    bool IsWorkingCopyFolder(const std::string& folder) const;

    // The root of the working copy whose database would hold `folder`: the
    // nearest folder at or above it with a database, found on disk alone (no
    // client question, so it says nothing of whether `folder` is
    // versioned); nullopt when there is none.
    std::optional<std::string> RootAbove(const std::string& folder) const;

    // The administrative folder of the working copy that `folder` belongs
    // to; nullopt when `folder` is not a working-copy folder. Throws as
    // IsWorkingCopyFolder does.
    std::optional<std::string> AdministrativeFolder(const std::string& folder) const;

    // Where the per-folder file `fileName` of the working-copy folder
    // `folder` is kept; nullopt when `folder` is not a working-copy folder
    // or `fileName` is not a plain name. Nothing is made on disk.
    std::optional<std::string> FolderFilePath(const std::string& folder,
                                              std::string_view fileName) const;

    // The folder holding the per-folder files of `folder` and of every
    // folder below it, for dropping them all when the folder leaves the
    // working copy; nullopt as FolderFilePath. Nothing is made on disk.
    std::optional<std::string> FolderFilesTree(const std::string& folder) const;

    // FolderFilePath with the folders on the way made; nullopt when they
    // cannot be made.
    std::optional<std::string> MakeFolderFilePlace(const std::string& folder,
                                                   std::string_view fileName) const;

  private:
    struct Place {
        std::string root;   // the working copy's root folder
        std::string below;  // `folder` below the root, "" for the root itself
    };
    std::optional<Place> Locate(const std::string& folder) const;
    // The folder of `place`'s own files, which holds those of the folders below.
    std::string FilesFolderIn(const Place& place) const;
    std::string FilePathIn(const Place& place, std::string_view fileName) const;

    platform::ComPtr<client::ISvnWorkingCopy> workingCopy_;
    std::string adminName_;
};

}  // namespace harbrook::provider
