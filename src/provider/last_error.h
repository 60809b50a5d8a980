#pragma once

// The text of the last provider failure in the process: a failing operation
// sets it and answers false, and the operation frame shows it. Safe to use
// from any thread.

#include <string>

namespace harbrook::provider {

std::string LastErrorText();
void SetLastErrorText(std::string text);

}  // namespace harbrook::provider
