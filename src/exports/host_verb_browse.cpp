// The text host's repository browser.

#include "exports/host_verbs.h"
#include "exports/operation_failure.h"

namespace harbrook::exports {

SCCRTN RunBrowseVerb(const VerbCall&) {
    // The browser dialog's.
    FailNotImplemented();
}

}  // namespace harbrook::exports
