// The status of files and folders, per burst.

#include "provider/nodrey_cvs.h"
#include "provider/not_implemented.h"

namespace harbrook::provider {

bool CNodreyCvs::FetchFolderStatus(const std::string&, bool, std::string&) {
    return NotImplemented();
}
bool CNodreyCvs::GetFileStatus(const std::string&, int32_t&) {
    return NotImplemented();
}
bool CNodreyCvs::GetDirStatus(const std::string&, int32_t&) {
    return NotImplemented();
}
bool CNodreyCvs::GetNextEvent(std::string&, int32_t&, int32_t&) {
    return NotImplemented();
}
bool CNodreyCvs::GetFileExtraInfo(const std::string&, std::string&) {
    return NotImplemented();
}
bool CNodreyCvs::GetChangeStatus(const std::string&, int32_t&) {
    return NotImplemented();
}

}  // namespace harbrook::provider
