#pragma once

namespace harbrook::infra::detail {

using FatalSignalFlush = void (*)() noexcept;

// Installs, once per process (a child of fork keeps it), a handler for the
// signals that end a process (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) that
// calls `flush` and then hands the signal on: to the handler it replaced, or
// to the default action. A fault the platform turns into an exception (on a
// thread inside a fault translation scope) is handed on without a flush:
// the process goes on, and the frame that catches it flushes.
void InstallFatalSignalFlush(FatalSignalFlush flush);

// At unload: gives each signal back the handler it had, where ours is still
// the one installed; a handler installed over ours keeps calling ours, so
// ours then stays but no longer flushes.
void RemoveFatalSignalFlush();

}  // namespace harbrook::infra::detail
