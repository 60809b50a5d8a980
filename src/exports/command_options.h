#pragma once

// The advanced "Get Latest" options the IDE asks for before a get
// (SccGetCommandOptions) and hands back with it (SccGet): one record for the
// process, recognised by its address.

#include "provider/provider_types.h"

namespace harbrook::exports {

provider::AdvancedGetOptions& GetOptionsRecord();

// Whether SccEnumChangedFiles has been called in this process: the options
// dialog warns about a combination of host and settings it implies.
void NoteEnumChangedFilesCalled();
bool EnumChangedFilesCalled();

}  // namespace harbrook::exports
