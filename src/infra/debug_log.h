#pragma once

#include <cstdint>
#include <string>

namespace harbrook::infra {

// Appends one line "hh:mm:ss.mmm: <message>\n" (local time) to "debuglog.txt"
// in the folder of the module that holds this code: the provider library when
// an IDE has loaded it. Lines are gathered and written in batches of whole
// lines, each in one O_APPEND write, within 50 ms of being taken, so lines of
// concurrent threads and processes never split; the file is flushed as
// exports return, when a fault is caught, at normal end and on a fatal
// signal. Past 32 MiB the file becomes "debuglog.old.txt" and a new one
// begins. A log removed or replaced meanwhile is opened again within 100 ms.
// A null message writes nothing; every failure drops the line silently.
void WriteDebugLog(const char* message);

// Writes every line taken so far to the file before it returns. Exports
// call it as they return, the fault frame when it catches a fault.
void FlushDebugLog();

// printf-style formatting of a log message.
std::string FormatDebugText(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace testing {
// Test processes of one binary run side by side and would share the log
// beside it; each sends its lines to "debuglog.txt" in a folder of its own
// instead, so a test reading the log sees only what it wrote. The first call
// holds for the rest of the process.
void UseDebugLogFolder(const std::string& folder);
// Where lines go now.
std::string DebugLogPath();
// The size past which the file is renamed to "debuglog.old.txt" and a new
// one begun; 0 restores the default.
void SetDebugLogBound(uint64_t bytes);
}  // namespace testing

}  // namespace harbrook::infra
