// The version text of the client component, for the about and properties
// pages.

#include <new>
#include <string>

#include "infra/debug_log.h"
#include "infra/texts.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {

bool CNodreyCvs::GetClientVersion(std::string& version) {
    WriteStatusLine(infra::Tr("Get version for svn"));
    // Only informative: without an answer the caller keeps the text it had,
    // and the failure goes to the debug log alone.
    try {
        version = Require(client_).GetVersion();
    } catch (const platform::ComError& error) {
        infra::WriteDebugLog((ComErrorHeader(error.Code(), ComComponent::SvnClient) + " " +
                              ComErrorDescription(error.Code(), error.Description()))
                                 .c_str());
    } catch (const std::bad_alloc&) {
    }
    return true;
}

}  // namespace harbrook::provider
