#pragma once

// What the project watches found and the monitor's dialogs offer: files
// removed and files renamed outside the IDE, and the paths the library is
// moving itself, which the watches leave alone.
//
// Paths are PathParts full forms. Names are compared exactly: a rename that
// changes only letter case is a real rename here. The tables are the
// providers' process tables (emptied by the last provider's end and by the
// test driver's clean slate), guarded by provider::ProviderLock(): hold it
// while using a reference from here.

#include <map>
#include <set>
#include <string>

namespace harbrook::monitor {

// Removed files and folders.
std::set<std::string>& RemoveTable();

// Old path to new path.
std::map<std::string, std::string>& RenameTable();

// Paths being moved by the library (MovePath).
std::set<std::string>& MonitorIgnoreSet();

// Copies taken under the lock, for a look without holding it.
std::set<std::string> RemovalsNow();
std::map<std::string, std::string> RenamesNow();
std::set<std::string> IgnoredNow();

// Editors save by renaming the original away and writing a new file under
// its name, and a file deleted may come back. So an entry stands only while
// the disk still shows it: a removal while its path is missing, a rename
// while its old path is missing and its new one exists. Drops the entries
// that no longer stand; the disk is asked without the lock.
void DropStaleEntries();

// Whether the disk still shows the change (lstat: a symbolic link counts as
// itself).
bool RemovalStands(const std::string& path);
bool RenameStands(const std::string& oldPath, const std::string& newPath);

}  // namespace harbrook::monitor
