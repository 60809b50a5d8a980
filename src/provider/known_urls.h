#pragma once

// What the repositories said about their folders, for the whole process: for
// a folder URL, the names of the entries it listed. Asking a repository
// whether a module exists costs a connection; the answer serves every
// provider until the last one goes (the table is a process table) or until
// the folder is listed again.
//
// Folder URLs and entry names compare ignoring letter case; each name is
// kept as the repository spells it. Call every function with ProviderLock()
// held.

#include <optional>
#include <set>
#include <string>

#include "platform/text_case.h"

namespace harbrook::provider {

using KnownNameSet = std::set<std::string, platform::LessIgnoringCase>;

// The name as the repository spells it, when `folderUrl` was listed and had it.
std::optional<std::string> FindKnownEntry(const std::string& folderUrl, const std::string& name);

// Replaces what was known about `folderUrl` by exactly these names.
void StoreKnownEntries(const std::string& folderUrl, KnownNameSet names);

// Adds one name to a listed folder (nothing when the folder was not listed),
// for a folder made after the listing.
void AddKnownEntry(const std::string& folderUrl, const std::string& name);

// Drops one name of a listed folder (nothing when the folder was not listed).
void ForgetKnownEntry(const std::string& folderUrl, const std::string& name);

// Drops the listings of `folderUrl` and of every folder below it, after the
// folder left the repository.
void ForgetKnownFolders(const std::string& folderUrl);

}  // namespace harbrook::provider
