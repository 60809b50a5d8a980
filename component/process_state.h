#pragma once

#include <string>

namespace harbrook::component {

// The working-copy administrative folder name is one setting of the whole
// process, and the Subversion library allows changing it only before it has
// looked at any working copy. Every call that reaches a working copy or a
// repository marks the process as started first.
void MarkSubversionStarted();

// Accepts ".svn" and "_svn". The name in force is always accepted again;
// another one only before the process has started, else ComError(E_UNEXPECTED).
void SetAdminFolderName(const std::string& name);
std::string AdminFolderName();

}  // namespace harbrook::component
