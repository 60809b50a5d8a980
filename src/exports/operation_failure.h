#pragma once

// How an export's work says that a step failed: the provider operation left
// its reason in the last error text, and the frame shows that text (or stays
// silent) and answers SCC_E_NONSPECIFICERROR.

#include <string>

namespace harbrook::exports {

// Thrown by the work, caught only by the frames. It carries nothing: the
// reason is the last error text at the time of the throw.
struct OperationFailure {};

[[noreturn]] void FailOperation();

// Fails with `reason` as the last error text (the caller translates it).
[[noreturn]] void FailOperation(const std::string& reason);

// A provider operation's answer: false fails the work.
inline void Require(bool succeeded) {
    if (!succeeded) {
        FailOperation();
    }
}

// Work that a later version brings: fails as "Not implemented".
[[noreturn]] void FailNotImplemented();

// The IDE handed a null array, a null entry in one, or a null buffer where
// the call needs one.
[[noreturn]] void FailInvalidArguments();

}  // namespace harbrook::exports
