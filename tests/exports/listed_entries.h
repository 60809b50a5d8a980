#pragma once

// What the IDE's list callback of SccPopulateList received, entry by entry.

#include <ostream>
#include <string>
#include <vector>

#include "harbrook/scc.h"

namespace harbrook::exports::testing {

struct Listed {
    BOOL add;
    LONG status;
    std::string path;
    bool operator==(const Listed&) const = default;
};

inline void PrintTo(const Listed& listed, std::ostream* out) {
    *out << (listed.add ? "+" : "-") << listed.path << " 0x" << std::hex << listed.status;
}

// The callback; `data` is a std::vector<Listed>. It answers 0, as some IDEs
// do: the answer must not matter.
inline BOOL RecordListed(LPVOID data, BOOL add, LONG status, LPCSTR path) {
    static_cast<std::vector<Listed>*>(data)->push_back({add, status, path});
    return 0;
}

}  // namespace harbrook::exports::testing
