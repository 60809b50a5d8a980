#pragma once

namespace harbrook::infra {

// Test mode is process-wide: off when the library is loaded, switched on by
// the test driver's export and never off again. Once on, the settings live
// in memory instead of the registry and the library shows no boxes of its own.
void SetTestMode();
bool IsTestMode();

}  // namespace harbrook::infra
