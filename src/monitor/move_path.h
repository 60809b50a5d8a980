#pragma once

#include <string>

namespace harbrook::monitor {

// Moves the file or folder tree at `from` to `to` while the watches leave
// both paths alone (MonitorIgnoreSet). Never replaces anything that exists
// at `to`. False, with a debug line, when nothing was moved.
bool MovePath(const std::string& from, const std::string& to);

}  // namespace harbrook::monitor
