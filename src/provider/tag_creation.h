#pragma once

// Tags and branches: a repository copy of a line, recorded by name in the
// tag-tracking property of the main line's folder.

#include <string>

#include "provider/scc_provider.h"

namespace harbrook::provider {

struct TagRequest {
    std::string sourceUrl;
    std::string sourceRevision = "HEAD";
    std::string destinationUrl;
    std::string message;
    bool updateTracking = true;
    std::string mainModuleUrl;  // where the tracking property lives
    std::string name;
    bool isTag = true;
};

// Copies the source at its revision (resolved to a number first) to the
// destination and, when asked, records the copy in the tracking property.
// False with the provider's error text when a step fails.
bool CreateTagOrBranch(CSccProvider& provider, const TagRequest& request);

}  // namespace harbrook::provider
