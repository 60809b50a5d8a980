// Versioned properties of working-copy items, and the commit that sends
// their changes.

#include <string>
#include <vector>

#include "platform/com_factory.h"
#include "provider/client/client_ids.h"
#include "provider/client/svn_client.h"
#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {

bool CNodreyCvs::GetProperty(const std::string& path, const std::string& name,
                             const std::string& revision, const std::string& pegRevision,
                             bool inherit, std::string& value) {
    return CallComponent(
        [&] { value = Require(client_).PropGet(path, name, revision, pegRevision, inherit); });
}

bool CNodreyCvs::SetProperty(const std::string& path, const std::string& name,
                             const std::string& value, bool recurse) {
    return CallComponent([&] { Require(client_).PropSet(path, name, value, recurse, false); });
}

bool CNodreyCvs::DeleteProperty(const std::string& path, const std::string& name, bool recurse) {
    return CallComponent([&] { Require(client_).PropDel(path, name, recurse); });
}

bool CNodreyCvs::ListProperties(const std::string& path, PropertyMap& properties) {
    return CallComponent([&] {
        const auto lists = Require(client_).PropList(path, "", "", false);
        if (Require(lists).Count() < 1) {
            return;
        }
        // The first list is the path's own; the others would be of the items
        // below it.
        const auto own = lists->Item(1);
        for (int32_t index = 1; index <= Require(own).Count(); ++index) {
            properties.insert_or_assign(own->Name(index), own->Value(index));
        }
    });
}

bool CNodreyCvs::CommitPaths(const std::vector<std::string>& paths, const std::string& message,
                             bool recurse, bool keepLocks) {
    const bool committed = CallComponent([&] {
        const auto list =
            platform::CreateComponent<client::ISvnPathList>(client::kSvnPathListClass);
        for (const std::string& path : paths) {
            Require(list).Add(path);
        }
        Require(client_).Commit(list.Get(), message, recurse, keepLocks);
    });
    // Committed items read as unchanged from now on, also within this burst.
    ForgetFoldersOf(paths);
    return committed;
}

}  // namespace harbrook::provider
