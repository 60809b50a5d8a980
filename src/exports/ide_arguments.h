#pragma once

// The IDE's arguments as the work uses them. A null array, or a null entry
// in one, where the call has something to read fails the work as invalid
// arguments instead of crashing the IDE; a count of 0 or less is an empty
// list.

#include <string>
#include <string_view>
#include <vector>

#include "exports/operation_failure.h"
#include "harbrook/scc.h"

namespace harbrook::provider {
class CSccProvider;
}

namespace harbrook::exports {

std::vector<std::string> NameList(LONG count, const LPCSTR* names);

// Each name in the letter case of the working copy (`force`: also for names
// already known), in the IDE's order, duplicates kept.
std::vector<std::string> CaseCorrectedList(provider::CSccProvider& provider, LONG count,
                                           const LPCSTR* names, bool force);

// A required text or buffer.
const char* RequiredText(LPCSTR text);
template <class T>
T* Required(T* pointer) {
    if (pointer == nullptr) {
        FailInvalidArguments();
    }
    return pointer;
}

// Every line of a comment ends in "\n", however the IDE ended it ("\n\r",
// "\r\n", a lone "\r"). A null comment is empty.
std::string NormalizeComment(LPCSTR comment);

// Backslashes become slashes.
std::string WithForwardSlashes(std::string_view path);

// Forward slashes, doubled separators collapsed, no trailing separator (the
// root stays "/").
std::string NormalizedPath(std::string_view path);

}  // namespace harbrook::exports
