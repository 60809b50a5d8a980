#pragma once

// The IDE's output window: the provider's text-out callback writes each line
// to standard error with its kind told apart (colour on a terminal, a word
// in front otherwise), and answers "cancel" once the user pressed Ctrl-C.
// Standard output keeps the commands' results alone, for scripts to read.

#include <cstdio>
#include <string>

#include "harbrook/scc.h"

namespace harbrook::host {

enum class Colour { Auto, Always, Never };

// Whether the output window colours its lines: Auto colours on a terminal
// unless $NO_COLOR is set.
void SetOutputColour(Colour colour);

// The callback handed to SccOpenProject.
LONG TextOutCallback(LPCSTR text, DWORD kind);

// The line as written for a kind: the colour codes or the word in front.
std::string FormatOutputLine(const char* text, DWORD kind, bool colour);

// Host output goes through here too, so that lines of the provider and of
// the host never interleave mid-line.
void PrintLine(std::FILE* stream, const std::string& line);

}  // namespace harbrook::host
