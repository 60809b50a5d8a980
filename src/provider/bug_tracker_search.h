#pragma once

// Where a project's bug-tracker rules live: the commit message and the
// history dialog's issue links read the same folder.

#include "provider/provider_types.h"
#include "provider/scc_provider.h"

namespace harbrook::provider {

// The properties of the nearest folder from the project's folder upward,
// within its working copy and repository folder, that carries bug-tracker
// rules ("bugtraq:message"); empty when none does.
PropertyMap FindBugTrackerProperties(CSccProvider& provider);

}  // namespace harbrook::provider
