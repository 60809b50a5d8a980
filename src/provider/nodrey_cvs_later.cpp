// Operations whose units have not arrived yet: each answers false with
// "Not implemented" as the last error text (docs/provider-object.md lists
// which unit brings each).

#include "provider/nodrey_cvs.h"
#include "provider/not_implemented.h"

namespace harbrook::provider {

// Repository binding, tags and branches.
bool CNodreyCvs::SetRemoteProperties(const std::string&, const std::vector<std::string>&,
                                     const std::vector<std::string>&, const std::string&) {
    return NotImplemented();
}
bool CNodreyCvs::GetTagList(const std::string&, std::vector<TagEntry>&) {
    return NotImplemented();
}
bool CNodreyCvs::FindModuleRoot(const std::string&, const std::string&, std::string&,
                                std::string&) {
    return NotImplemented();
}
bool CNodreyCvs::GetModuleProperty(const std::string&, const std::string&, std::string&) {
    return NotImplemented();
}
bool CNodreyCvs::CopyURL(const std::string&, const std::string&, const std::string&,
                         const std::string&) {
    return NotImplemented();
}

bool CNodreyCvs::AppendToRemoteProperty(const std::string&, const std::string&, const std::string&,
                                        const std::string&) {
    return NotImplemented();
}

}  // namespace harbrook::provider
