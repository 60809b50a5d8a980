#pragma once

// Running one of the provider's verbs (HbRunVerb) from a command: the
// provider's text goes to this program's standard output, its reasons for a
// failure to standard error.

#include <string>
#include <vector>

#include "host_state.h"

namespace harbrook::host {

bool IsUrl(const std::string& path);

// The verb's result as an exit code; a cancel is no failure.
int RunVerb(HostState& host, const char* verb, const std::vector<std::string>& operands);

// A local path gets the open project (an IDE asks about files of its
// project) and is made absolute; a URL needs neither.
int Target(HostState& host, const std::string& operand, std::string& target);

}  // namespace harbrook::host
