#pragma once

// A removed folder takes its files with it, and a renamed folder its
// contents: the entries below such a folder say nothing of their own and
// are not offered. Paths compare by whole components: "/p/ab.c" is not
// inside "/p/a".

#include <map>
#include <set>
#include <string>

namespace harbrook::monitor {

// Whether `path` lies below `folder` (not equal to it).
bool IsBelow(const std::string& path, const std::string& folder);

// Drops every removal below another removal.
void DropNestedRemovals(std::set<std::string>& removals);

// Drops every rename whose old path lies below another rename's old path and
// whose new path lies below that rename's new path.
void DropNestedRenames(std::map<std::string, std::string>& renames);

}  // namespace harbrook::monitor
