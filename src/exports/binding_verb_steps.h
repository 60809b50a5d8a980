#pragma once

// The binding steps the text host's verbs share: every verb that works on
// lines reads the binding and, before it acts, offers its changes for saving.

#include "branching/repository_binding.h"
#include "exports/host_verbs.h"

namespace harbrook::exports {

// The open project's binding; an operation failure when it cannot be read.
branching::RepositoryBinding ReadProjectBinding(const VerbCall& call);

// Offers the changed values for storing in the save dialog. False when the
// user stops.
bool SaveChanged(const VerbCall& call, branching::RepositoryBinding& binding);

}  // namespace harbrook::exports
