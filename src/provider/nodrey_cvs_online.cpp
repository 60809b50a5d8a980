// Whether the project's repository answers.

#include "provider/nodrey_cvs.h"
#include "provider/not_implemented.h"

namespace harbrook::provider {

bool CNodreyCvs::IsRootOnline(const std::string&) {
    return NotImplemented();
}
bool CNodreyCvs::IsProjectsOnline(bool, const std::string&) {
    // Online until the online checker's unit answers: the operation frame asks this.
    return true;
}

}  // namespace harbrook::provider
