#pragma once

#include <string>

namespace harbrook::infra {

// Appends one line "hh:mm:ss.mmm: <message>\n" (local time) to "debuglog.txt"
// in the folder of the module that holds this code: the provider library when
// an IDE has loaded it. The file is opened and closed for every line so that
// a crash loses nothing already written, and the line goes out in one
// O_APPEND write so lines of concurrent threads and processes never split.
// A null message writes nothing; every failure drops the line silently.
void WriteDebugLog(const char* message);

// printf-style formatting of a log message.
std::string FormatDebugText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace harbrook::infra
