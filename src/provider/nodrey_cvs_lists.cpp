// File lists and the letter case of files.

#include "provider/nodrey_cvs.h"
#include "provider/not_implemented.h"

namespace harbrook::provider {

bool CNodreyCvs::LoadFolderEntryNames(const std::string&) {
    return NotImplemented();
}

}  // namespace harbrook::provider
