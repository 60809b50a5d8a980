#pragma once

// Where the outside programs the library starts by itself are found: the
// built-in viewer and editor `tanglefix`, and GNU `diff` and `diff3`. They
// are installed beside the library; a program found there wins over one on
// PATH.

#include <string>

namespace harbrook::tools {

// Names another `tanglefix` (tests point it at their stand-ins).
inline constexpr char kTanglefixVariable[] = "HARBROOK_TANGLEFIX";

// The variable's value when set, else `tanglefix` beside the library, else
// on PATH; empty when there is none.
std::string TanglefixPath();

// `name` beside the library, else on PATH; empty when there is none.
std::string GnuProgramPath(const std::string& name);

}  // namespace harbrook::tools
