#pragma once

// The tag-tracking list as other tools write it into a property: one entry a
// line, "revision,name,path,kind", the kind "tag" for a tag and anything else
// for a branch.

#include <string_view>
#include <vector>

#include "provider/provider_types.h"

namespace harbrook::provider {

// The entries of a property value. Lines are cut at runs of "\r" and "\n";
// a field is a run of characters other than ",", so empty fields vanish. A
// line without exactly four fields is passed over. The revision is the
// field's leading digits (0 without any). A later line for the name and kind
// of an earlier entry replaces it only with a higher revision.
std::vector<TagEntry> ParseTagList(std::string_view value);

}  // namespace harbrook::provider
