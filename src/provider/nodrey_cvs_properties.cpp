// Versioned properties of working-copy items.

#include <string>

#include "provider/com_error_convention.h"
#include "provider/nodrey_cvs.h"

namespace harbrook::provider {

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

}  // namespace harbrook::provider
