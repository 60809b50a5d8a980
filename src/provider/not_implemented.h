#pragma once

namespace harbrook::provider {

// Sets the last error text to "Not implemented" (translated) and answers false.
bool NotImplemented();

}  // namespace harbrook::provider
