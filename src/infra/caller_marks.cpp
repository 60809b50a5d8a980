/*
 * Keeps flags about the calling IDE in process-wide atomics. ApplyCallerName sets them from the
 * caller name, and CurrentCallerMarks reads them. Each flag is loaded on its own, so a read that
 * overlaps ApplyCallerName may mix old and new values.
 */
#include "infra/caller_marks.h"

#include <atomic>

#include "platform/text_case.h"

namespace harbrook::infra {
namespace {

std::atomic<bool> basicOrAccess{false};
std::atomic<bool> access{false};
std::atomic<bool> plsqlDeveloper{false};
std::atomic<bool> slickEdit{false};
std::atomic<bool> vssProvider{false};

bool SameIgnoringCase(const char* name, const char* known) {
    return platform::EqualsIgnoringCase(name, known);
}

}  // namespace

void ApplyCallerName(const char* callerName) {
    // Only these three are cleared, even for a null name; slickEdit and vssProvider are never
    // cleared here.
    basicOrAccess.store(false);
    access.store(false);
    plsqlDeveloper.store(false);
    if (callerName == nullptr) {
        return;
    }
    if (SameIgnoringCase(callerName, "Microsoft Visual Basic")) {
        basicOrAccess.store(true);
    } else if (SameIgnoringCase(callerName, "Microsoft Access")) {
        access.store(true);
        // Access sets both its own mark and the Basic-or-Access mark.
        basicOrAccess.store(true);
    } else {
        if (SameIgnoringCase(callerName, "plsqldev")) {
            plsqlDeveloper.store(true);
        }
        if (SameIgnoringCase(callerName, "slickedit")) {
            slickEdit.store(true);
        }
    }
    // Tested apart from the chain above, for every non-null name.
    if (SameIgnoringCase(callerName, "VssProvider")) {
        vssProvider.store(true);
    }
}

CallerMarks CurrentCallerMarks() {
    return {basicOrAccess.load(), access.load(), plsqlDeveloper.load(), slickEdit.load(),
            vssProvider.load()};
}

}  // namespace harbrook::infra
