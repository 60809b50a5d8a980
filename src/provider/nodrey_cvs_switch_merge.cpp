// Switching and merging working files between lines of development.

#include <string>
#include <vector>

#include "provider/nodrey_cvs.h"
#include "provider/not_implemented.h"

namespace harbrook::provider {

bool CNodreyCvs::SwitchFiles(const std::vector<std::string>& /*files*/,
                             const std::string& /*commonTreeUrl*/, const std::string& /*targetUrl*/,
                             const std::string& /*revision*/, bool /*folders*/) {
    return NotImplemented();
}

bool CNodreyCvs::MergeFiles(const std::vector<std::string>& /*files*/,
                            const std::string& /*commonTreeUrl*/, const MergeRequest& /*request*/) {
    return NotImplemented();
}

}  // namespace harbrook::provider
