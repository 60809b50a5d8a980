// The one visible symbol of the component library: object creation by class.

#include "admin_object.h"
#include "auth_contexts.h"
#include "client_object.h"
#include "path_list.h"
#include "platform/com_error.h"
#include "platform/com_factory.h"
#include "provider/client/client_ids.h"

using harbrook::platform::Guid;
using harbrook::platform::HResult;

namespace {

// The object is constructed before the interface is checked, so an unsupported iid still costs a
// construction.
template <class T>
HResult CreateAs(const Guid& iid, void** object) {
    const auto created = harbrook::platform::MakeComObject<T>();
    return created->QueryInterface(iid, object);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) HResult HarbrookCreateObject(const Guid* clsid,
                                                                               const Guid* iid,
                                                                               void** object) {
    namespace client = harbrook::client;
    namespace component = harbrook::component;
    // Null arguments are refused before anything is written through them.
    if (clsid == nullptr || iid == nullptr || object == nullptr)
        return harbrook::platform::E_POINTER;
    *object = nullptr;
    // No exception crosses the C boundary: bad_alloc gives E_OUTOFMEMORY, a ComError gives its own
    // code, and anything else gives E_FAIL.
    try {
        if (*clsid == client::kSvnClientClass) return CreateAs<component::SvnClient>(*iid, object);
        if (*clsid == client::kSvnAdminClass) return CreateAs<component::SvnAdmin>(*iid, object);
        if (*clsid == client::kSvnPathListClass) return CreateAs<component::PathList>(*iid, object);
        if (*clsid == client::kSvnAuthPromptClass) {
            return CreateAs<component::AuthPrompt>(*iid, object);
        }
        // A class id matching none of the four known classes is reported as not registered.
        return harbrook::platform::REGDB_E_CLASSNOTREG;
    } catch (const std::bad_alloc&) {
        return harbrook::platform::E_OUTOFMEMORY;
    } catch (const harbrook::platform::ComError& failure) {
        return failure.Code();
    } catch (...) {
        return harbrook::platform::E_FAIL;
    }
}
