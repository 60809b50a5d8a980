/*
 * Checks interface pointers and 1-based indexes, throwing a ComError for a null pointer or an
 * index out of range, and reads any path list's items into strings.
 */
#include "path_list.h"

#include "platform/com_error.h"

namespace harbrook::component {

void ThrowNullPointer() {
    throw platform::ComError(platform::E_POINTER, "A null interface pointer was passed");
}

size_t CheckedIndex(int32_t index, size_t count) {
    // For example, count 2 accepts 1 and 2 but rejects 0 and 3, and count 0 rejects every index.
    // The index is cast to size_t only after it is known to be at least 1.
    if (index < 1 || static_cast<size_t>(index) > count) {
        throw platform::ComError(
            platform::E_INVALIDARG,
            "Index " + std::to_string(index) + " is outside 1.." + std::to_string(count));
    }
    return static_cast<size_t>(index) - 1;
}

std::vector<std::string> ReadPathList(client::ISvnPathList* list) {
    Required(list);
    std::vector<std::string> paths;
    const int32_t count = list->Count();
    // A negative count reserves nothing and the loop does not run, so the result is empty.
    paths.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int32_t i = 1; i <= count; ++i) paths.push_back(list->Item(i));
    return paths;
}

}  // namespace harbrook::component
