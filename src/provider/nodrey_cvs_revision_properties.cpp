// Properties of repository revisions (log message, author, date and any
// other name the repository's hook allows).

#include <string>

#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {

bool CNodreyCvs::GetRevisionProperty(const std::string& url, const std::string& name,
                                     const std::string& revision, std::string& value) {
    return CallComponent([&] { value = Require(client_).RevPropGet(url, name, revision); });
}

bool CNodreyCvs::SetRevisionProperty(const std::string& url, const std::string& name,
                                     const std::string& value, const std::string& revision,
                                     bool force) {
    return CallComponent([&] { Require(client_).RevPropSet(url, name, value, revision, force); });
}

}  // namespace harbrook::provider
