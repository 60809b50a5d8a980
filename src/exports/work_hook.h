#pragma once

// A seam for tests of the frame: something to run at the start of every
// export's work, so that a test can make the work fault or throw and watch
// the frame deal with it. Only the static exports library offers it to a
// test program; the shared library keeps it hidden like everything else
// that is not an export.

#include <functional>

namespace harbrook::exports {

namespace testing {

// `hook` gets the export's name ("SccCheckout"); an empty function removes it.
void SetWorkHook(std::function<void(const char* exportName)> hook);

}  // namespace testing

// Called by the frames inside the work's handlers.
void RunWorkHook(const char* exportName);

}  // namespace harbrook::exports
