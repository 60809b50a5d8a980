#pragma once

// How a step deep inside a provider routine gives up on the whole routine:
// it throws OperationAbort, and the operation that started the routine
// catches it and answers false. It carries nothing: the reason, when there
// is one, is in LastErrorText().

namespace harbrook::provider {

struct OperationAbort {};

[[noreturn]] inline void AbortOperation() {
    throw OperationAbort{};
}

}  // namespace harbrook::provider
